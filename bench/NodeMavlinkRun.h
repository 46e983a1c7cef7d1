#pragma once
// Runs node-mavlink's decoder (bench/node_decode.js) over the same bytes as the benchmarks, so
// that both sides are measured on one machine in one run.

#include <cstdint>
#include <string>
#include <vector>

struct NodeMavlinkFigures {
    bool ok = false;
    std::string error;             ///< why the run failed, when !ok
    double bytesPerSecond = 0;
    double framesPerSecond = 0;
    std::uint64_t framesPerPass = 0;  ///< frames node-mavlink found in one pass over the bytes
};

/// Writes bytes to a temporary file and runs `node script FILE mode seconds` on it. mode is
/// "split" (framing and checksum) or "decode" (also every message's fields). Blocks for about
/// seconds plus node's start-up.
NodeMavlinkFigures RunNodeMavlink(const std::string& script, const std::vector<std::uint8_t>& bytes,
                                  const char* mode, double seconds);
