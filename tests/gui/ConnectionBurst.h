#pragma once
// The frames a connection starts with, as the simulated controller records them: one line per
// frame with every field the connection sets, and the 23 lines of the burst in their order.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "SimRecorder.h"

namespace gui_test {

// One line per recorded frame, with every field the connection sets.
inline std::string Describe(const RecordedFrame& recorded) {
    if (const auto* read = std::get_if<simwire::ParamRequestRead>(&recorded.message)) {
        return "PARAM_REQUEST_READ " + read->id + " index=" + std::to_string(read->index) +
               " target=" + std::to_string(read->targetSystem) + "/" +
               std::to_string(read->targetComponent);
    }
    if (const auto* stream = std::get_if<simwire::RequestDataStream>(&recorded.message)) {
        return "REQUEST_DATA_STREAM stream=" + std::to_string(stream->streamId) +
               " rate=" + std::to_string(stream->rateHz) +
               " start=" + std::to_string(stream->startStop) +
               " target=" + std::to_string(stream->targetSystem) + "/" +
               std::to_string(stream->targetComponent);
    }
    return "message " + std::to_string(recorded.frame.msgid);
}

// The 23 frames every connection starts with.
inline std::vector<std::string> ConnectionBurst() {
    std::vector<std::string> frames;
    for (const char* name :
         {"FWVERSION", "FRAME", "SHAPE", "KAVOVERSION", "RC_TYPE", "RATE_RLL_D", "RATE_PIT_D",
          "RATE_YAW_P", "FS_BATT_VOLTAGE", "FS_BATT_WARNING", "FS_BATT_ENABLE", "BATT_VOLT_MULT",
          "MOT_SPIN_ARMED", "RTL_ALT", "SERIAL2_PROTOCOL", "FWVERSION"}) {
        frames.push_back(std::string("PARAM_REQUEST_READ ") + name + " index=-1 target=1/1");
    }
    // Extended status, RC channels, raw sensors, extra 1..3, position.
    for (const auto& [stream, rate] : std::vector<std::pair<int, int>>{
             {2, 1}, {3, 10}, {1, 5}, {10, 5}, {11, 5}, {12, 5}, {6, 5}}) {
        frames.push_back("REQUEST_DATA_STREAM stream=" + std::to_string(stream) +
                         " rate=" + std::to_string(rate) + " start=1 target=1/0");
    }
    return frames;
}

}  // namespace gui_test
