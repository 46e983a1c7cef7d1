// The parameter tool's rules on their own: values and types, the file format, the command line
// and the progress display (the safe file writer: SafeFileWriterTest.cpp).

#include <gtest/gtest.h>

#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "CommandLine.h"
#include "MavLinkBridge.h"
#include "ParamFile.h"
#include "ParamValues.h"
#include "Progress.h"

namespace {

constexpr std::uint8_t kInt8 = MAV_PARAM_TYPE_INT8, kUint8 = MAV_PARAM_TYPE_UINT8,
                       kInt16 = MAV_PARAM_TYPE_INT16, kUint32 = MAV_PARAM_TYPE_UINT32,
                       kInt32 = MAV_PARAM_TYPE_INT32, kReal32 = MAV_PARAM_TYPE_REAL32;

TEST(ParamValues, FloatsAreWrittenAsTheShortestDecimalThatReadsBackBitForBit) {
    const struct {
        float value;
        const char* text;  ///< null: only the round trip is checked
    } cases[] = {
        {0.004f, "0.004"}, {0.1f, "0.1"}, {10.1f, "10.1"}, {20.0f, "20"}, {-0.0f, "-0"},
        {1e-7f, "1e-07"}, {123456.79f, "123456.79"}, {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {std::nextafter(1.0f, 2.0f), nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = FormatParamValue(c.value, kReal32);
        SCOPED_TRACE(text);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        ParamNumber parsed;
        ASSERT_TRUE(ParseParamValue(text, parsed));
        const std::optional<float> stored = StoredValue(parsed, kReal32);
        ASSERT_TRUE(stored);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*stored), std::bit_cast<std::uint32_t>(c.value));
    }
    EXPECT_EQ(FormatParamValue(1500, kInt32), "1500");
    EXPECT_EQ(FormatParamValue(-128, kInt8), "-128");
    EXPECT_EQ(FormatParamValue(4294967296.0f, kUint32), "4294967295") << "the type's end";
    EXPECT_EQ(FormatParamValue(2.5f, kInt16), "2.5") << "a value an integer cannot be is shown as it is";
}

TEST(ParamValues, StoredValuesRoundIntegersWithinTheirTypeAndCompareAsTheControllerKeepsThem) {
    const struct {
        double wanted;
        std::uint8_t type;
        std::optional<float> stored;
    } cases[] = {
        {1499.5, kInt16, 1500.0f},      {-0.5, kInt8, -1.0f},        {127.4, kInt8, 127.0f},
        {127.5, kInt8, std::nullopt},   {-1, kUint8, std::nullopt},  {255, kUint8, 255.0f},
        {4294967295.0, kUint32, 4294967296.0f},                      {-2147483648.0, kInt32, -2147483648.0f},
        {0.1, kReal32, 0.1f},           {3.4028235e38, kReal32, std::numeric_limits<float>::max()},
        {3.5e38, kReal32, std::nullopt}, {std::nan(""), kReal32, std::nullopt},
        {7.25, 10 /* real64: unknown, kept as a float */, 7.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted) + " as " + ParamTypeName(c.type));
        EXPECT_EQ(StoredValue(c.wanted, c.type), c.stored);
    }
    EXPECT_TRUE(SameStoredValue(1500, 1500.4f, kInt16));
    EXPECT_FALSE(SameStoredValue(1500, 1500.6f, kInt16));
    EXPECT_TRUE(SameStoredValue(0.1f, 0.1f, kReal32));
    EXPECT_FALSE(SameStoredValue(0.1f, std::nextafter(0.1f, 1.0f), kReal32));
    EXPECT_FALSE(SameStoredValue(0.0f, -0.0f, kReal32));
    EXPECT_FALSE(SameStoredValue(std::nanf(""), 0.0f, kReal32));
}

// What a controller reports, written as text and read back in the same type, is the value it
// holds: save, then load or diff of that file, finds no difference and writes nothing.
TEST(ParamValues, EveryReportableValueRoundTripsThroughItsTextInItsType) {
    constexpr std::uint8_t kUint16 = MAV_PARAM_TYPE_UINT16;
    const double twoTo24 = 16777216.0, twoTo31 = 2147483648.0;
    const struct {
        std::uint8_t type;
        std::vector<double> integers;  ///< the controller's integers; they travel as floats
    } types[] = {
        {kUint8, {0, 1, 254, 255}},
        {kInt8, {-128, -127, -1, 0, 126, 127}},
        {kUint16, {0, 65534, 65535}},
        {kInt16, {-32768, -32767, 32766, 32767}},
        {kUint32, {0, twoTo24 - 1, twoTo24, twoTo24 + 1, twoTo31, 4294967040.0, 4294967294.0,
                   4294967295.0}},
        {kInt32, {-twoTo31, -twoTo31 + 1, -twoTo24 - 1, twoTo24 + 1, 2147483520.0, 2147483583.0,
                  2147483584.0, 2147483646.0, 2147483647.0}},
    };
    for (const auto& t : types) {
        for (const double integer : t.integers) {
            const float reported = static_cast<float>(integer);
            const std::string text = FormatParamValue(reported, t.type);
            SCOPED_TRACE(ParamTypeName(t.type) + " " + std::to_string(integer) + " as \"" + text + "\"");
            ParamNumber parsed;
            ASSERT_TRUE(ParseParamValue(text, parsed));
            const std::optional<float> stored = StoredValue(parsed, t.type);
            ASSERT_TRUE(stored) << "the saved text must fit its type";
            EXPECT_TRUE(SameStoredValue(*stored, reported, t.type));
            EXPECT_EQ(SaturatesInType(reported, t.type), static_cast<double>(reported) > integer &&
                                                               parsed.finite < static_cast<double>(reported));
        }
    }
    EXPECT_EQ(FormatParamValue(2147483648.0f, kInt32), "2147483647");
    EXPECT_TRUE(SaturatesInType(2147483648.0f, kInt32));
    EXPECT_FALSE(SaturatesInType(-2147483648.0f, kInt32));
    EXPECT_FALSE(SaturatesInType(2147483648.0f, kReal32));
    for (const float f : {16777215.0f, 16777216.0f, std::nextafter(16777216.0f, 1e9f), 2147483520.0f,
                          2147483648.0f, std::nextafter(2147483648.0f, 1e10f), -2147483648.0f}) {
        ParamNumber parsed;
        ASSERT_TRUE(ParseParamValue(FormatParamValue(f, kReal32), parsed));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*StoredValue(parsed, kReal32)), std::bit_cast<std::uint32_t>(f));
    }
}

// The one grammar of files and the command line: blanks around a value are ignored wherever it
// is read, and one sign at most.
TEST(ParamValues, OneNumberGrammarWithOneSignAtMostAndBlanksAroundIgnored) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"5", 5},      {"+5", 5},     {"-5", -5},     {"-.5", -0.5},  {"+.5", 0.5},
        {"5.", 5},     {"1e3", 1000}, {"1E-3", 0.001}, {"-0", -0.0},  {"007", 7},
        {" 5", 5},     {"5 ", 5},     {"\t-5\r\n", -5}, {"  1e3  ", 1000},
        {"+-5", {}},   {"-+5", {}},   {"--5", {}},    {"++5", {}},    {"+", {}},
        {"-", {}},     {"1e", {}},    {"e5", {}},     {".", {}},      {"", {}},
        {"   ", {}},   {"0x10", {}},  {"5 6", {}},    {"- 5", {}},    {"5\v", {}},
        {"1e39", {}},  {"-1e39", {}}, {"1,5", {}},    {"\xEF\xBC\x95", {} /* a full-width 5 */},
    };
    for (const auto& c : cases) {
        ParamNumber value{12345, std::nullopt};
        const bool parsed = ParseParamValue(c.text, value);
        EXPECT_EQ(parsed, c.value.has_value()) << "\"" << c.text << "\"";
        if (parsed && c.value) {
            EXPECT_EQ(value.finite, *c.value) << c.text;
            EXPECT_EQ(std::signbit(value.finite), std::signbit(*c.value)) << c.text;
            EXPECT_FALSE(value.nonFinite) << c.text;
        }
    }
}

// NaN and the infinities travel as a float's 4 bytes; their text keeps all 32 bits (sign, and a
// NaN's payload, a signalling NaN's too), and they compare by those bits in every type.
TEST(ParamValues, NonFiniteValuesAreWrittenReadAndComparedBitForBit) {
    const struct {
        std::uint32_t bits;
        const char* text;
    } values[] = {
        {0x7F800000u, "inf"},           {0xFF800000u, "-inf"},
        {0x7FC00000u, "nan"},           {0xFFC00000u, "-nan"},
        {0x7F800001u, "nan(0x000001)"}, {0x7FBFFFFFu, "nan(0x3fffff)"} /* signalling */,
        {0xFFFFFFFFu, "-nan(0x7fffff)"}, {0x7FC0ABCDu, "nan(0x40abcd)"},
    };
    for (const auto& v : values) {
        const float value = std::bit_cast<float>(v.bits);
        SCOPED_TRACE(v.text);
        EXPECT_TRUE(IsNonFinite(value));
        for (const std::uint8_t type : {kReal32, kInt16}) {
            EXPECT_EQ(FormatParamValue(value, type), v.text);
        }
        ParamNumber parsed;
        ASSERT_TRUE(ParseParamValue(v.text, parsed));
        ASSERT_TRUE(parsed.nonFinite);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*parsed.nonFinite), v.bits);
        EXPECT_EQ(FormatParamNumber(parsed), v.text);
        const std::optional<float> stored = StoredValue(parsed, kReal32);
        ASSERT_TRUE(stored);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*stored), v.bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*StoredValue(parsed, 10 /* unknown */)), v.bits);
        EXPECT_FALSE(StoredValue(parsed, kInt16)) << "no integer holds it";
        for (const std::uint8_t type : {kReal32, kInt16, kUint32}) {
            EXPECT_TRUE(SameStoredValue(value, *parsed.nonFinite, type));
            EXPECT_FALSE(SameStoredValue(value, 0.0f, type));
        }
    }
    const float quiet = std::bit_cast<float>(0x7FC00000u), other = std::bit_cast<float>(0x7FC00001u);
    EXPECT_FALSE(SameStoredValue(quiet, other, kReal32)) << "another payload is another value";
    EXPECT_FALSE(SameStoredValue(quiet, std::bit_cast<float>(0xFFC00000u), kReal32)) << "another sign";
    EXPECT_FALSE(SameStoredValue(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(), kInt32));
    EXPECT_FALSE(IsNonFinite(std::numeric_limits<float>::max()));

    const struct {
        const char* text;
        std::optional<std::uint32_t> bits;
    } texts[] = {
        {"NaN", 0x7FC00000u},          {"-NAN", 0xFFC00000u},       {"+nan", 0x7FC00000u},
        {"Infinity", 0x7F800000u},     {"-INF", 0xFF800000u},       {" inf\r", 0x7F800000u},
        {"nan(0X7FFFFF)", 0x7FFFFFFFu}, {"nan(0x400000)", 0x7FC00000u},
        {"nan()", {}},    {"nan(0x0)", {}},  {"nan(0x800000)", {}}, {"nan(1)", {}},
        {"nan(0x-1)", {}}, {"nan (0x1)", {}}, {"nan(0x1", {}},      {"nanx", {}},
        {"infin", {}},    {"inf5", {}},     {"+-inf", {}},          {"--nan", {}},
    };
    for (const auto& t : texts) {
        ParamNumber parsed;
        const bool ok = ParseParamValue(t.text, parsed);
        EXPECT_EQ(ok, t.bits.has_value()) << "\"" << t.text << "\"";
        if (ok && t.bits) {
            ASSERT_TRUE(parsed.nonFinite) << t.text;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*parsed.nonFinite), *t.bits) << t.text;
        }
    }
}

TEST(ParamValues, ANameFromTheControllerIsPrintedSoItCannotSplitALineOrDriveTheTerminal) {
    EXPECT_EQ(PrintableName("SERIAL2_PROTOCOL"), "SERIAL2_PROTOCOL");
    EXPECT_EQ(PrintableName(std::string("A B\n\x1b[2J#\\\xC3", 11)), "A\\x20B\\x0A\\x1B[2J\\x23\\x5C\\xC3");
}

TEST(ParamFile, ReadsNamesValuesAndLinesAroundCommentsBlanksAndLineEndings) {
    const char* text =
        "\xEF\xBB\xBF# saved by orvel-params\r\n"
        "\n"
        "RTL_ALT 1500\r\n"
        "  RATE_RLL_D\t0.004   # tuned\n"
        "BATT_VOLT_MULT +1.05e1\n"
        "rc1_min -.5";
    std::vector<ParamFileEntry> entries;
    ParamFileError error;
    ASSERT_TRUE(ParseParamFile(text, entries, error)) << error.line << ": " << error.message;
    ASSERT_EQ(entries.size(), 4u);
    const struct {
        const char* name;
        double value;
        int line;
    } expected[] = {{"RTL_ALT", 1500, 3}, {"RATE_RLL_D", 0.004, 4}, {"BATT_VOLT_MULT", 10.5, 5},
                    {"rc1_min", -0.5, 6}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].value.finite, expected[i].value);
        EXPECT_EQ(entries[i].line, expected[i].line);
    }
    const std::string written = FormatParamFile({"header"}, {{"RTL_ALT", 1500, kInt32},
                                                             {"RATE_RLL_D", 0.004f, kReal32}});
    EXPECT_EQ(written, "# header\nRTL_ALT 1500\nRATE_RLL_D 0.004\n");
    ASSERT_TRUE(ParseParamFile(written, entries, error));
    EXPECT_EQ(entries.size(), 2u);
}

TEST(ParamsCommandLine, ReadsOptionsAnywhereAndRefusesWhatDoesNotFit) {
    const struct {
        std::vector<const char*> words;
        ParamsCommandLine::Action action;
        const char* error;  ///< start of the message of a usage error
    } cases[] = {
        {{"list"}, ParamsCommandLine::Action::Run, ""},
        {{"load", "f", "--dry-run"}, ParamsCommandLine::Action::Run, ""},
        {{"--port=/dev/ttyACM1", "get", "A", "B", "--baud", "57600"}, ParamsCommandLine::Action::Run, ""},
        {{"set", "RTL_ALT", "-5"}, ParamsCommandLine::Action::Run, ""},
        {{"set", "RATE_RLL_D", "-inf", "--force"}, ParamsCommandLine::Action::Run, ""},
        {{"set", "RATE_RLL_D", "-nan(0x000001)"}, ParamsCommandLine::Action::Run, ""},
        {{"set", "RATE_RLL_D", "-5x"}, ParamsCommandLine::Action::Run, ""},
        {{"list", "-nano"}, ParamsCommandLine::Action::UsageError, "unknown option -nano"},
        {{"list", "--help", "--bogus"}, ParamsCommandLine::Action::Help, ""},
        {{"--version"}, ParamsCommandLine::Action::Version, ""},
        {{}, ParamsCommandLine::Action::UsageError, "no command given"},
        {{"save"}, ParamsCommandLine::Action::UsageError, "usage: orvel-params save FILE"},
        {{"get"}, ParamsCommandLine::Action::UsageError, "usage: orvel-params get NAME..."},
        {{"diff", "f", "--dry-run"}, ParamsCommandLine::Action::UsageError, "--dry-run goes with load"},
        {{"list", "--baud", "fast"}, ParamsCommandLine::Action::UsageError, "--baud needs a rate"},
        {{"list", "--port"}, ParamsCommandLine::Action::UsageError, "--port needs a device"},
        {{"list", "-x"}, ParamsCommandLine::Action::UsageError, "unknown option -x"},
        {{"erase"}, ParamsCommandLine::Action::UsageError, "unknown command \"erase\""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"orvel-params"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const auto line = ParamsCommandLine::Parse(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(nothing)");
        EXPECT_EQ(line.action, c.action) << line.error;
        EXPECT_EQ(line.error.rfind(c.error, 0), 0u) << line.error;
    }
    const char* argv[] = {"orvel-params", "--port=/dev/ttyACM1", "get", "A", "B", "--baud", "57600"};
    const auto line = ParamsCommandLine::Parse(7, argv);
    EXPECT_EQ(line.port, "/dev/ttyACM1");
    EXPECT_EQ(line.baud, 57600);
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"A", "B"}));
}

TEST(Progress, DrawsABarOnATerminalLinesOtherwiseAndNothingWhenQuiet) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::FILE* terminal = ::fdopen(slave, "w");
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(CProgress::ModeFor(false, terminal), CProgress::Mode::Bar);
    EXPECT_EQ(CProgress::ModeFor(true, terminal), CProgress::Mode::Quiet);
    EXPECT_EQ(CProgress::ModeFor(false, file), CProgress::Mode::Lines);
    std::fclose(terminal);
    ::close(master);

    const auto run = [](CProgress::Mode mode) {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = ::open_memstream(&buffer, &size);
        {
            CProgress progress(mode, out);
            progress.Begin("downloading", 0);
            progress.Update(250, 1000);
            progress.Note("asking again for 3");
            progress.Finish(1000, 1000);
        }
        std::fclose(out);
        std::string text(buffer, size);
        std::free(buffer);
        return text;
    };
    const std::string bar = run(CProgress::Mode::Bar);
    EXPECT_NE(bar.find("\rdownloading [------------------------------] 0/? "), std::string::npos) << bar;
    EXPECT_NE(bar.find("\r\033[Korvel-params: asking again for 3\n"), std::string::npos) << bar;
    EXPECT_NE(bar.find("\rdownloading [##############################] 1000/1000 "), std::string::npos) << bar;
    EXPECT_EQ(bar.back(), '\n');
    const std::string lines = run(CProgress::Mode::Lines);
    EXPECT_EQ(lines.find('\r'), std::string::npos) << lines;
    EXPECT_NE(lines.find("orvel-params: asking again for 3\norvel-params: downloading: 1000 of 1000 in "),
              std::string::npos) << lines;
    EXPECT_EQ(run(CProgress::Mode::Quiet), "");
}

}  // namespace
