// Writes the seed corpora of the fuzz targets: a few well-formed frames of every decoded message,
// as raw bytes for fuzz_stream and as items for fuzz_frames. Usage: write_fuzz_seeds CORPUS_DIR
// (the committed seeds live in tests/fuzz/corpus).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FrameBuilder.h"
#include "FrameItems.h"
#include "TelemetryPayloads.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace testing_support;

// The name doubles as the seed's file name in both corpus directories, so it must be unique and
// differ from "mixed", or one seed would overwrite another.
struct Message {
    const char* name;
    std::uint8_t msgid;
    Bytes payload;
};

// The order matters: main picks entries 2 (attitude), 3 (rc_channels_raw) and 7 (scaled_pressure)
// by index for the mixed seeds. SERIAL2_PROTOCOL has 16 characters and so fills the whole param_id
// field, leaving no room for a terminating zero.
std::vector<Message> Messages() {
    const std::uint16_t sticks[8] = {1500, 1500, 1100, 1500, 1300, 1000, 1900, 1000};
    return {
        {"heartbeat", MAVLINK_MSG_ID_HEARTBEAT, HeartbeatPayload(0, 0x51, 3)},
        {"sys_status", MAVLINK_MSG_ID_SYS_STATUS, SysStatusPayload(230, 11850, 150, 87)},
        {"attitude", MAVLINK_MSG_ID_ATTITUDE,
         AttitudePayload(123456, 0.05f, -0.02f, 1.57f, 0.01f, -0.003f, 0.2f)},
        {"rc_channels_raw", MAVLINK_MSG_ID_RC_CHANNELS_RAW,
         RcChannelsRawPayload(123500, sticks, 200)},
        {"param_rtl_alt", MAVLINK_MSG_ID_PARAM_VALUE, ParamValuePayload("RTL_ALT", 1500, 300, 7, 9)},
        {"param_serial2", MAVLINK_MSG_ID_PARAM_VALUE,
         ParamValuePayload("SERIAL2_PROTOCOL", 1, 300, 8, 2)},
        {"statustext", MAVLINK_MSG_ID_STATUSTEXT,
         StatusTextPayload(4, "PreArm: Compass not calibrated")},
        {"scaled_pressure", MAVLINK_MSG_ID_SCALED_PRESSURE,
         ScaledPressurePayload(123600, 1013.25f, 0.12f, 2650)},
        {"gps_raw_int", MAVLINK_MSG_ID_GPS_RAW_INT,
         GpsRawIntPayload({123700000, 399041300, 1163974700, 43500, 121, 200, 35, 9000, 3, 11})},
    };
}

Bytes FrameOf(const Message& m, std::uint8_t seq) {
    return BuildFrame({.msgid = m.msgid, .payload = m.payload, .seq = seq});
}

// Closing before the test flushes buffered bytes, so an error that shows up only then still makes
// the result false. A failed open ends the same way.
bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const auto streamDir = root / "stream";
    const auto framesDir = root / "frames";
    std::error_code error;
    std::filesystem::create_directories(streamDir, error);
    std::filesystem::create_directories(framesDir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", root.c_str(), error.message().c_str());
        return 1;
    }

    const auto messages = Messages();
    bool ok = true;
    Bytes mixedStream = {0x00, 0x55, 0xFD};  // line noise before the first frame
    Bytes mixedItems;
    std::uint8_t seq = 0;
    for (const auto& m : messages) {
        const Bytes frame = FrameOf(m, seq++);
        // No short circuit: after a failure the remaining seeds are still written, and the exit
        // code becomes 1.
        ok &= Write(streamDir / m.name, frame);
        Bytes item;
        fuzzing::AppendIntactItem(item, m.msgid, m.payload);
        ok &= Write(framesDir / m.name, item);
        Append(mixedStream, frame);
        Append(mixedItems, item);
    }

    // A broken frame, then one whose wrong CK_A is 0xFE and so opens the frame that follows it.
    Bytes broken = FrameOf(messages[2], seq++);
    // Index 10 is payload byte 4 after the 6 header bytes, part of the roll angle. The checksum
    // was computed before the flip, so it no longer matches.
    broken[10] ^= 0x40;
    Append(mixedStream, broken);
    Bytes restart = FrameOf(messages[3], seq++);
    restart[kMavlinkHeaderLength + restart[1]] = kMavlinkStx;
    restart.pop_back();  // CK_B would be read as the next frame's LEN
    Append(mixedStream, restart);
    const Bytes next = FrameOf(messages[7], seq++);
    // Skips the start byte of next, because the 0xFE left as CK_A already serves as it and the
    // parser expects LEN now.
    mixedStream.insert(mixedStream.end(), next.begin() + 1, next.end());
    ok &= Write(streamDir / "mixed", mixedStream);

    // The same situations as items: noise, a corrupted byte, CK_A as 0xFE, a known name.
    using namespace fuzzing;
    // Id byte 1 selects ATTITUDE from kDecodedMessageIds, and the length 0 is ignored in favour of
    // the message's own. Of the 3 noise bytes, 0xFE is fed as 0xFD.
    const Bytes withNoise = {kIntact | kItemNoise | kItemDecodedId | kItemOwnLength, 1, 0,
                             3, 0x11, 0xFE, 0x22};
    Append(mixedItems, withNoise);
    // Must supply exactly the payload length; with fewer bytes the reader would take the next
    // item's control byte as payload.
    mixedItems.insert(mixedItems.end(), MAVLINK_MSG_LEN_ATTITUDE, 0x3C);
    // Position 9 lands on frame index 2 + 9 = 11, which is payload byte 5, inside the absolute
    // pressure.
    const Bytes corrupt = {kCorruptByte, MAVLINK_MSG_ID_SCALED_PRESSURE,
                           MAVLINK_MSG_LEN_SCALED_PRESSURE, 9, 0x80};
    Append(mixedItems, corrupt);
    Append(mixedItems, messages[7].payload);
    // Leaves a frame open, so the PARAM_VALUE item after it is queued without its start byte.
    const Bytes restartItem = {kStartByteAsCkA | kItemOwnLength, MAVLINK_MSG_ID_RC_CHANNELS_RAW,
                               0};
    Append(mixedItems, restartItem);
    Append(mixedItems, messages[3].payload);
    Bytes named = {kIntact | kItemKnownName, MAVLINK_MSG_ID_PARAM_VALUE,
                   MAVLINK_MSG_LEN_PARAM_VALUE};
    Bytes namedPayload(MAVLINK_MSG_LEN_PARAM_VALUE, 0);
    // Index into kKnownNames; the item reader replaces the whole name field with that entry.
    namedPayload[8] = 13;  // FWVERSION
    Append(named, namedPayload);
    Append(mixedItems, named);
    ok &= Write(framesDir / "mixed", mixedItems);
    return ok ? 0 : 1;
}
