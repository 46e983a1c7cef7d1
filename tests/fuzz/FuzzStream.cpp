// Raw bytes from the serial port into the receive path: the parser, and the decoder for every
// frame whose checksum matched. Nothing the controller sends may crash, read out of bounds, or
// leave the decoded fields breaking their invariants.

#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One bridge for the whole run, as in the program: fields left by earlier frames stay.
    static CMavLinkBridge bridge;

    fuzzing::ResyncParser();
    __mavlink_message msg;
    MavlinkParseStatus status;
    for (std::size_t i = 0; i < size; ++i) {
        if (ParseMavlinkByte(data[i], &msg, &status) != 1) continue;
        bridge.HandleMessage(&msg);
        fuzzing::CheckDecoded(bridge, msg);
    }
    return 0;
}
