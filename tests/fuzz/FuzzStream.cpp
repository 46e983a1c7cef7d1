// Raw bytes from the serial port into the receive path: the parser, and the decoder for every
// frame whose checksum matched. Nothing the controller sends may crash, read out of bounds, or
// leave the decoded fields breaking their invariants; and the chunk entry point, on the same bytes
// cut into pieces, must behave exactly as the byte-at-a-time one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzChecks.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "ParserEquivalence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One bridge for the whole run, as in the program: fields left by earlier frames stay.
    static CMavLinkBridge bridge;

    const std::vector<std::uint8_t> bytes(data, data + size);
    const testing_support::ByteTrace ref = testing_support::TraceBytes(bytes);
    for (const __mavlink_message& msg : ref.frames) {
        bridge.HandleMessage(&msg);
        fuzzing::CheckDecoded(bridge, msg);
    }
    fuzzing::CheckChunksMatchBytes(bytes, ref, fuzzing::PieceSeed(data, size));
    return 0;
}
