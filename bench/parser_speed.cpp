// parser_speed: the receive parser and the bridge's decoder on the controller stream of the
// protocol benchmark (bench/ControllerStream.cpp), fed in reads of 4096 bytes as the reader
// thread delivers them. A plain timing program rather than Google Benchmark, so that the same
// source builds for Linux and for Windows (run under Wine) and the two are compared in one run
// (bench/run_windows.sh). Not a test.
//
//   parser_speed [rounds]   rounds of about 0.5 s each (default 7); the median is reported

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ControllerStream.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"

namespace {

constexpr std::size_t kReadBytes = 4096;

// Passes over the stream in one round, and the frames the sink saw.
struct Round {
    double nsPerByte;
    std::size_t frames;
};

template <typename Sink>
Round Measure(const ControllerStream& stream, Sink sink) {
    __mavlink_message message;
    MavlinkParseStatus status;
    std::size_t frames = 0;
    std::size_t passes = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(500);
    do {
        for (std::size_t at = 0; at < stream.bytes.size(); at += kReadBytes) {
            const std::size_t length = std::min(kReadBytes, stream.bytes.size() - at);
            ParseMavlinkChunk(stream.bytes.data() + at, length, &message, &status,
                              [&](const __mavlink_message& frame, std::size_t) {
                                  ++frames;
                                  sink(frame);
                              });
        }
        ++passes;
    } while (std::chrono::steady_clock::now() < end);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return {ns / static_cast<double>(passes * stream.bytes.size()), frames / passes};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const ControllerStream stream = BuildControllerStream(60);
    CMavLinkBridge bridge;
    std::vector<double> parse;
    std::vector<double> decode;
    bool complete = true;
    for (int i = 0; i < rounds; ++i) {
        const Round p = Measure(stream, [](const __mavlink_message&) {});
        const Round d = Measure(stream, [&](const __mavlink_message& frame) { bridge.HandleMessage(&frame); });
        complete = complete && p.frames == stream.frames && d.frames == stream.frames;
        parse.push_back(p.nsPerByte);
        decode.push_back(d.nsPerByte);
    }
    const double mb = 1000.0;  // bytes per microsecond = MB/s from ns per byte: 1000 / ns
    std::printf("parse           %.2f ns/byte  %.0f MB/s\n", Median(parse), mb / Median(parse));
    std::printf("parse + decode  %.2f ns/byte  %.0f MB/s\n", Median(decode), mb / Median(decode));
    std::printf("stream %zu bytes, %zu frames, %d rounds%s\n", stream.bytes.size(), stream.frames,
                rounds, complete ? "" : "; FRAMES LOST");
    return complete ? 0 : 1;
}
