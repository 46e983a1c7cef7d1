// Runs the simulated controller through a scripted session on a socket pair and writes what it
// sent: the raw bytes (PREFIX.bin) and, frame by frame, the records they were built from
// (PREFIX.json). check-sim-output.mjs then decodes the bytes with node-mavlink and compares.
// Usage: sim_interop_dump PREFIX

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MavLinkBridge.h"
#include "SimulatedController.h"

namespace {

struct SentFrame {
    std::uint8_t msgid, seq, sysid, compid, len;
    std::vector<simwire::Field> fields;
};

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sim_interop_dump PREFIX\n");
        return 2;
    }
    const std::string prefix = argv[1];
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == -1) {
        std::perror("socketpair");
        return 1;
    }

    ManualSimClock clock(5000000);
    SimOptions options;
    options.clock = &clock;
    options.link.lineRateBytesPerSecond = 0;
    options.timing.levelMs = 300;
    options.timing.positionSampleMs = 100;
    options.timing.compassPhaseMs = 400;
    options.vehicle.wobbleDeg = 2.0;  // non-trivial floats in every ATTITUDE
    SimulatedController sim(options);

    std::mutex mutex;
    std::vector<SentFrame> sent;
    sim.SetSentObserver([&](const simwire::OutgoingMessage& m, const std::uint8_t* frame,
                            std::size_t) {
        std::lock_guard lock(mutex);
        sent.push_back({frame[5], frame[2], frame[3], frame[4], frame[1], simwire::Describe(m)});
    });

    std::vector<std::uint8_t> received;
    std::atomic<std::uint64_t> receivedBytes{0};
    std::thread reader([&] {
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t n = ::read(pair[1], buffer, sizeof buffer);
            if (n <= 0) return;  // the controller closed its end
            received.insert(received.end(), buffer, buffer + n);
            receivedBytes += static_cast<std::uint64_t>(n);
        }
    });

    std::string error;
    if (!sim.StartOnDescriptor(pair[0], &error)) {
        std::fprintf(stderr, "start: %s\n", error.c_str());
        return 1;
    }
    CMavLinkBridge bridge;
    auto send = [&] {
        const std::uint64_t before = sim.Recorder().Total();
        if (!WriteAll(pair[1], bridge.m_TxBuffer, bridge.m_TxLength) ||
            !sim.Recorder().WaitFor([](const RecordedFrame&) { return true; }, 5000, nullptr,
                                    before) ||
            !sim.Sync()) {
            std::fprintf(stderr, "the controller did not take a frame\n");
            std::exit(1);
        }
    };
    auto advance = [&](int ms) {
        for (int t = 0; t < ms; t += 20) {
            clock.AdvanceMs(20);
            sim.Sync();
        }
    };

    // Every stream, parameters read, written and listed, the three dialogues, a burst.
    for (auto enable : {&CMavLinkBridge::EnableRawSensorDataTransmission,
                        &CMavLinkBridge::EnableExtendedSystemStatusTransmission,
                        &CMavLinkBridge::EnableRCChannelDataTransmission,
                        &CMavLinkBridge::EnableExtra1Transmission}) {
        (bridge.*enable)(10);
        send();
    }
    sim.SweepSticks(1000);
    advance(1200);
    sim.SetChannel(5, 1700);
    for (const char* name : {"FWVERSION", "RTL_ALT", "SERIAL2_PROTOCOL", "BATT_VOLT_MULT"}) {
        bridge.RequestParameter(1, name);
        send();
    }
    bridge.SetParameter(1, "RTL_ALT", CVariant(2300.0f));
    send();
    bridge.SetParameter(1, "RATE_RLL_P", CVariant(0.0671f));
    send();
    const std::uint8_t list[] = {0xFE, 2, 0, 255, 0, MAVLINK_MSG_ID_PARAM_REQUEST_LIST, 1, 1, 0, 0};
    std::copy(std::begin(list), std::end(list), bridge.m_TxBuffer);
    const std::uint16_t crc = MavlinkFrameChecksum(bridge.m_TxBuffer, 2);
    bridge.m_TxBuffer[8] = static_cast<std::uint8_t>(crc & 0xFF);
    bridge.m_TxBuffer[9] = static_cast<std::uint8_t>(crc >> 8);
    bridge.m_TxLength = 10;
    send();
    advance(200);

    bridge.SetParameter(1, "INS_CAL_TYPE", CVariant(0));
    send();
    bridge.DoPreCalibration(1);
    send();
    for (int step = 0; step < 6; ++step) {
        advance(100);
        bridge.AckfromExecuteCommand(step, true);
        send();
    }
    advance(200);
    sim.Faults().SetCompassOutcome(CompassOutcome::Normal);
    bridge.DoPreCalibration(3);
    send();
    advance(1000);
    sim.Faults().SetPreArmFault(PreArmCheck::BaroNotHealthy, true);
    bridge.DoPreCalibration(2);
    send();
    advance(600);
    sim.SendBurst(40);
    advance(100);

    const std::uint64_t written = sim.Counters().bytesSent;
    for (int i = 0; i < 5000 && receivedBytes < written; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sim.Stop();  // closes the controller's end: the reader sees end of file
    reader.join();
    ::close(pair[1]);
    if (received.size() != written) {
        std::fprintf(stderr, "read %zu of %llu bytes\n", received.size(),
                     static_cast<unsigned long long>(written));
        return 1;
    }

    std::FILE* bin = std::fopen((prefix + ".bin").c_str(), "wb");
    std::FILE* json = std::fopen((prefix + ".json").c_str(), "w");
    if (bin == nullptr || json == nullptr) {
        std::perror(prefix.c_str());
        return 1;
    }
    const bool binWritten = std::fwrite(received.data(), 1, received.size(), bin) == received.size();
    std::fprintf(json, "[\n");
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const SentFrame& f = sent[i];
        std::fprintf(json, "{\"msgid\":%u,\"seq\":%u,\"sysid\":%u,\"compid\":%u,\"len\":%u,\"fields\":{",
                     f.msgid, f.seq, f.sysid, f.compid, f.len);
        for (std::size_t k = 0; k < f.fields.size(); ++k) {
            const simwire::Field& field = f.fields[k];
            std::fprintf(json, "%s%s:", k == 0 ? "" : ",", JsonString(field.name).c_str());
            if (field.isText)
                std::fprintf(json, "%s", JsonString(field.text).c_str());
            else
                std::fprintf(json, "%.17g", field.number);
        }
        std::fprintf(json, "}}%s\n", i + 1 < sent.size() ? "," : "");
    }
    std::fprintf(json, "]\n");
    const bool closed = std::fclose(bin) == 0 && std::fclose(json) == 0;
    if (!binWritten || !closed) {
        std::fprintf(stderr, "cannot write %s\n", prefix.c_str());
        return 1;
    }
    std::printf("%zu frames, %zu bytes\n", sent.size(), received.size());
    return 0;
}
