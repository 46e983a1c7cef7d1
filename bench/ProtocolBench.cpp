// Benchmarks of the MAVLink protocol core on one realistic controller stream: the receive
// parser byte at a time and chunk at a time, each also with the decoder, the decoder by message,
// and the packers; then node-mavlink on the same bytes for comparison. Every measured loop also
// counts allocations.
//
// Extra flags (after Google Benchmark's own): --no_node skips node-mavlink;
// --node_seconds=S measures each node-mavlink mode for S seconds (default 5).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "ControllerStream.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "NodeMavlinkRun.h"

namespace {

constexpr int kStreamSeconds = 60;

const ControllerStream& Stream() {
    static const ControllerStream stream = BuildControllerStream(kStreamSeconds);
    return stream;
}

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, double units) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / units;
}

// Runs pass, which feeds the whole stream and returns the frames delivered, once per iteration,
// and reports bytes, frames and allocations per frame of the measured passes.
template <typename Pass>
void MeasureStreamPasses(benchmark::State& state, Pass pass) {
    const ControllerStream& stream = Stream();
    std::uint64_t frames = 0;
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) frames += pass();
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    const auto passes = static_cast<std::uint64_t>(state.iterations());
    if (frames != stream.frames * passes) state.SkipWithError("the parser lost frames");
    state.SetBytesProcessed(static_cast<std::int64_t>(stream.bytes.size() * passes));
    state.SetItemsProcessed(static_cast<std::int64_t>(stream.frames * passes));
    ReportAllocations(state, allocations, static_cast<double>(stream.frames * passes));
}

// Framing and checksum only: every byte through the parser.
void BM_Parse(benchmark::State& state) {
    const ControllerStream& stream = Stream();
    __mavlink_message msg;
    MavlinkParseStatus status;
    auto pass = [&] {
        std::uint64_t frames = 0;
        for (const std::uint8_t b : stream.bytes) frames += ParseMavlinkByte(b, &msg, &status);
        benchmark::DoNotOptimize(msg);
        return frames;
    };
    pass();  // warm-up
    MeasureStreamPasses(state, pass);
}
BENCHMARK(BM_Parse)->Name("Parse/stream");

// The whole receive path short of the notifications: parser, then the decoder for each frame.
void BM_ParseAndDecode(benchmark::State& state) {
    const ControllerStream& stream = Stream();
    CMavLinkBridge bridge;
    __mavlink_message msg;
    MavlinkParseStatus status;
    std::int64_t kinds = 0;
    auto pass = [&] {
        std::uint64_t frames = 0;
        for (const std::uint8_t b : stream.bytes) {
            if (ParseMavlinkByte(b, &msg, &status) != 1) continue;
            bridge.HandleMessage(&msg);
            kinds += bridge.m_UpdateKind;
            ++frames;
        }
        benchmark::DoNotOptimize(kinds);
        return frames;
    };
    // Warm-up: the bridge's strings grow to the longest name and text. Counting these
    // allocations, made inside the bridge library, shows that the counter sees that library.
    const std::uint64_t warmUpBefore = AllocationCount();
    pass();
    state.counters["warmup_allocs"] = static_cast<double>(AllocationCount() - warmUpBefore);
    MeasureStreamPasses(state, pass);
}
BENCHMARK(BM_ParseAndDecode)->Name("ParseAndDecode/stream");

// The chunk entry point, as the receive dispatch calls it: the stream cut into reads of
// chunkBytes (4096 is the reader's largest read and what node_decode.js feeds node-mavlink; 64
// is one full-speed USB packet), every good frame handed to a sink while the chunk is parsed.
template <typename OnFrame>
void MeasureChunkPasses(benchmark::State& state, std::size_t chunkBytes, OnFrame onFrame) {
    const ControllerStream& stream = Stream();
    __mavlink_message msg;
    MavlinkParseStatus status;
    auto pass = [&] {
        std::uint64_t frames = 0;
        const std::uint8_t* data = stream.bytes.data();
        for (std::size_t left = stream.bytes.size(); left > 0;) {
            const std::size_t length = left < chunkBytes ? left : chunkBytes;
            frames += ParseMavlinkChunk(data, length, &msg, &status, onFrame).goodFrames;
            data += length;
            left -= length;
        }
        benchmark::DoNotOptimize(msg);
        return frames;
    };
    pass();  // warm-up
    MeasureStreamPasses(state, pass);
}

// Framing and checksum only; the sink just counts.
void BM_ParseChunks(benchmark::State& state, std::size_t chunkBytes) {
    std::uint64_t seen = 0;
    MeasureChunkPasses(state, chunkBytes, [&seen](const __mavlink_message&, std::size_t) { ++seen; });
    benchmark::DoNotOptimize(seen);
}

// Parser and decoder through the chunk entry point, as the receive dispatch runs them.
void BM_ParseChunksAndDecode(benchmark::State& state, std::size_t chunkBytes) {
    CMavLinkBridge bridge;
    std::int64_t kinds = 0;
    MeasureChunkPasses(state, chunkBytes, [&](const __mavlink_message& frame, std::size_t) {
        bridge.HandleMessage(&frame);
        kinds += bridge.m_UpdateKind;
    });
    benchmark::DoNotOptimize(kinds);
}

// The stream's frames of one message id, as the parser delivers them.
std::vector<__mavlink_message> RecordsOf(std::uint8_t msgid) {
    std::vector<__mavlink_message> records;
    __mavlink_message msg;
    MavlinkParseStatus status;
    for (const std::uint8_t b : Stream().bytes)
        if (ParseMavlinkByte(b, &msg, &status) == 1 && msg.msgid == msgid) records.push_back(msg);
    return records;
}

void BM_HandleMessage(benchmark::State& state, std::uint8_t msgid) {
    const std::vector<__mavlink_message> records = RecordsOf(msgid);
    if (records.empty()) {
        state.SkipWithError("no such frame in the stream");
        return;
    }
    CMavLinkBridge bridge;
    for (const auto& record : records) bridge.HandleMessage(&record);  // warm-up
    std::size_t next = 0;
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        bridge.HandleMessage(&records[next]);
        benchmark::DoNotOptimize(bridge.m_UpdateKind);
        if (++next == records.size()) next = 0;
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    state.SetItemsProcessed(state.iterations());
    ReportAllocations(state, allocations, static_cast<double>(state.iterations()));
}

template <typename Packer>
void BM_Pack(benchmark::State& state, Packer pack) {
    CMavLinkBridge bridge;
    pack(bridge);  // warm-up
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        pack(bridge);
        benchmark::DoNotOptimize(bridge.m_TxBuffer);
        benchmark::ClobberMemory();
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    state.SetItemsProcessed(state.iterations());
    ReportAllocations(state, allocations, static_cast<double>(state.iterations()));
}

void RegisterFamilies() {
    for (const std::size_t chunkBytes : {4096u, 64u}) {
        const std::string size = std::to_string(chunkBytes);
        benchmark::RegisterBenchmark(("ParseChunks/" + size).c_str(), BM_ParseChunks, chunkBytes);
        benchmark::RegisterBenchmark(("ParseChunksAndDecode/" + size).c_str(),
                                     BM_ParseChunksAndDecode, chunkBytes);
    }
    const std::pair<const char*, std::uint8_t> decoded[] = {
        {"HandleMessage/RC_CHANNELS_RAW", MAVLINK_MSG_ID_RC_CHANNELS_RAW},
        {"HandleMessage/ATTITUDE", MAVLINK_MSG_ID_ATTITUDE},
        {"HandleMessage/SCALED_PRESSURE", MAVLINK_MSG_ID_SCALED_PRESSURE},
        {"HandleMessage/GPS_RAW_INT", MAVLINK_MSG_ID_GPS_RAW_INT},
        {"HandleMessage/SYS_STATUS", MAVLINK_MSG_ID_SYS_STATUS},
        {"HandleMessage/HEARTBEAT", MAVLINK_MSG_ID_HEARTBEAT},
        {"HandleMessage/PARAM_VALUE", MAVLINK_MSG_ID_PARAM_VALUE},
        {"HandleMessage/STATUSTEXT", MAVLINK_MSG_ID_STATUSTEXT},
    };
    for (const auto& [name, msgid] : decoded) benchmark::RegisterBenchmark(name, BM_HandleMessage, msgid);

    benchmark::RegisterBenchmark("Pack/PARAM_REQUEST_READ", [](benchmark::State& state) {
        BM_Pack(state, [](CMavLinkBridge& b) { b.RequestParameter(1, "RTL_ALT"); });
    });
    benchmark::RegisterBenchmark("Pack/PARAM_SET", [](benchmark::State& state) {
        BM_Pack(state, [](CMavLinkBridge& b) { b.SetParameter(1, "RTL_ALT", CVariant(1500.0f)); });
    });
    benchmark::RegisterBenchmark("Pack/REQUEST_DATA_STREAM", [](benchmark::State& state) {
        BM_Pack(state, [](CMavLinkBridge& b) { b.EnableRCChannelDataTransmission(10); });
    });
    benchmark::RegisterBenchmark("Pack/COMMAND_LONG", [](benchmark::State& state) {
        BM_Pack(state, [](CMavLinkBridge& b) { b.DoPreCalibration(1); });
    });
    benchmark::RegisterBenchmark("Pack/HEARTBEAT", [](benchmark::State& state) {
        BM_Pack(state, [](CMavLinkBridge& b) { b.SendHeartBeats(); });
    });
}

// The console output, plus the figures of the stream benchmarks for the summary: the median of
// repetitions when there are any, else the single run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that figures written to a file stay plain text.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    struct Figures {
        double bytesPerSecond = 0;
        double framesPerSecond = 0;
        double allocsPerFrame = 0;
        double warmUpAllocations = 0;
        double nsPerIteration = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            Figures f;
            f.bytesPerSecond = Counter(run, "bytes_per_second");
            f.framesPerSecond = Counter(run, "items_per_second");
            f.allocsPerFrame = Counter(run, "allocs_per_frame");
            f.warmUpAllocations = Counter(run, "warmup_allocs");
            f.nsPerIteration = run.GetAdjustedRealTime() * NanosecondsPer(run.time_unit);
            const std::string& name = run.run_name.function_name;
            if (figures_.count(name) == 0) order_.push_back(name);
            figures_[name] = f;
        }
    }

    /// Names of the benchmarks reported, in the order they ran.
    const std::vector<std::string>& Names() const { return order_; }

    const Figures* Find(const std::string& name) const {
        const auto it = figures_.find(name);
        return it != figures_.end() ? &it->second : nullptr;
    }

private:
    static double Counter(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        return it != run.counters.end() ? it->second.value : 0;
    }
    static double NanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
        }
        return 1;
    }
    std::vector<std::string> order_;
    std::map<std::string, Figures> figures_;
};

struct Options {
    bool node = true;
    double nodeSeconds = 5;
};

bool ParseOwnFlags(int argc, char** argv, Options& options) {
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--no_node") == 0) {
            options.node = false;
        } else if (std::strncmp(arg, "--node_seconds=", 15) == 0) {
            options.nodeSeconds = std::atof(arg + 15);
            if (!(options.nodeSeconds > 0)) ok = false;
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", arg);
            ok = false;
        }
    }
    return ok;
}

double Mb(double bytesPerSecond) { return bytesPerSecond / 1e6; }

std::string Allocations(double perFrame) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", perFrame);
    return text;
}

// The "model name" line of /proc/cpuinfo, or an empty string.
std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const auto colon = line.find(':');
        return colon == std::string::npos ? line : line.substr(colon + 2);
    }
    return "";
}

void PrintSummary(const SummaryReporter& reporter, const Options& options) {
    const ControllerStream& stream = Stream();
    const auto* parse = reporter.Find("Parse/stream");
    const auto* decode = reporter.Find("ParseAndDecode/stream");
    const auto* chunks = reporter.Find("ParseChunks/4096");
    const auto* chunksDecode = reporter.Find("ParseChunksAndDecode/4096");

    NodeMavlinkFigures split;
    NodeMavlinkFigures full;
    if (options.node) {
        const std::string script = ORVEL_NODE_DECODE_SCRIPT;
        split = RunNodeMavlink(script, stream.bytes, "split", options.nodeSeconds);
        full = RunNodeMavlink(script, stream.bytes, "decode", options.nodeSeconds);
    }

    std::printf("\n## Summary\n\n");
    std::printf("Machine: %u hardware threads, %s.\n", std::thread::hardware_concurrency(),
                CpuModel().c_str());
    std::printf("Stream: %zu bytes, %zu frames, %.0f s of controller output.\n\n",
                stream.bytes.size(), stream.frames, stream.seconds);
    std::printf("| measured | MB/s | frames/s | ns/frame | allocations/frame |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    auto row = [](const char* label, double bytesPerSecond, double framesPerSecond,
                  const std::string& allocations) {
        std::printf("| %s | %.1f | %.0f | %.1f | %s |\n", label, Mb(bytesPerSecond),
                    framesPerSecond, 1e9 / framesPerSecond, allocations.c_str());
    };
    const struct {
        const char* label;
        const char* name;
    } rows[] = {
        {"orvel parser, byte at a time", "Parse/stream"},
        {"orvel parser + decoder, byte at a time", "ParseAndDecode/stream"},
        {"orvel parser, 4096-byte chunks", "ParseChunks/4096"},
        {"orvel parser + decoder, 4096-byte chunks", "ParseChunksAndDecode/4096"},
        {"orvel parser, 64-byte chunks", "ParseChunks/64"},
        {"orvel parser + decoder, 64-byte chunks", "ParseChunksAndDecode/64"},
    };
    for (const auto& r : rows) {
        if (const auto* f = reporter.Find(r.name))
            row(r.label, f->bytesPerSecond, f->framesPerSecond, Allocations(f->allocsPerFrame));
    }
    if (split.ok && full.ok) {
        row("node-mavlink splitter + parser", split.bytesPerSecond, split.framesPerSecond, "n/a");
        row("node-mavlink splitter + parser + fields", full.bytesPerSecond, full.framesPerSecond,
            "n/a");
    }
    std::printf("\n| one call | ns | allocations/call |\n|---|---:|---:|\n");
    for (const std::string& name : reporter.Names()) {
        if (name.rfind("HandleMessage/", 0) != 0 && name.rfind("Pack/", 0) != 0) continue;
        const auto* f = reporter.Find(name);
        std::printf("| %s | %.1f | %s |\n", name.c_str(), f->nsPerIteration,
                    Allocations(f->allocsPerFrame).c_str());
    }
    std::printf("\n");
    if (decode != nullptr)
        std::printf("Allocations in the decoder's first pass, before the measurement: %g\n",
                    decode->warmUpAllocations);
    if (!options.node) return;
    for (const auto* node : {&split, &full}) {
        if (!node->ok) {
            std::printf("node-mavlink: %s\n", node->error.c_str());
            return;
        }
        if (node->framesPerPass != stream.frames)
            std::printf("node-mavlink found %llu frames, not %zu\n",
                        static_cast<unsigned long long>(node->framesPerPass), stream.frames);
    }
    const auto ratio = [](const char* what, const SummaryReporter::Figures* ours,
                          const NodeMavlinkFigures& node) {
        if (ours != nullptr)
            std::printf("%s: %.0f x\n", what, ours->bytesPerSecond / node.bytesPerSecond);
    };
    ratio("Parser, byte at a time / node-mavlink splitter + parser", parse, split);
    ratio("Parser + decoder, byte at a time / node-mavlink with fields", decode, full);
    ratio("Parser, 4096-byte chunks / node-mavlink splitter + parser (goal: at least 50 x)", chunks,
          split);
    ratio("Parser + decoder, 4096-byte chunks / node-mavlink with fields", chunksDecode, full);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Options options;
    if (!ParseOwnFlags(argc, argv, options)) return 2;
    RegisterFamilies();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, options);
    benchmark::Shutdown();
    return 0;
}
