// orvel-params with Chinese file names and texts under every locale a system may give it: none
// at all (LANG unset, as on a fresh system or under env -i), C, POSIX, and a UTF-8 one. File
// names are bytes to the tool, its messages and files are the same bytes in each, and no
// character check follows the locale. (The Windows program takes its names as UTF-16 from the
// system, whatever the code page; the Windows stage checks those in ParamsWindowsTest.cpp.)

#include <unistd.h>

#include "ParamsFixture.h"

namespace {

namespace fs = std::filesystem;

// This process's environment without anything that chooses a locale, and then locale.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& locale) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LANG=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0 || entry.rfind("LC_", 0) == 0)
            continue;
        out.push_back(entry);
    }
    out.insert(out.end(), locale.begin(), locale.end());
    return out;
}

class ParamsLocaleTest : public ParamsToolTest {
protected:
    void SetUp() override {
        if (!WindowsTool::FromEnvironment().exe.empty())
            GTEST_SKIP() << "the Linux program's locales; the Windows program's names are UTF-16";
        ParamsToolTest::SetUp();
    }
};

TEST_F(ParamsLocaleTest, ChineseFileNamesAndTexts_TheSameUnderEveryLocale) {
    StartSim();
    const struct {
        const char* label;
        std::vector<std::string> locale;
    } locales[] = {
        {"no locale at all", {}},
        {"C", {"LANG=C"}},
        {"POSIX", {"LC_ALL=POSIX"}},
        {"UTF-8", {"LANG=C.UTF-8"}},
        {"a Chinese locale the system may not have", {"LANG=zh_CN.GB18030", "LC_ALL=zh_CN.GB18030"}},
    };
    std::string firstErrors;
    for (const auto& l : locales) {
        SCOPED_TRACE(l.label);
        environment = EnvironmentWith(l.locale);
        const std::string userFolder = Path("张三的备份");
        fs::remove_all(userFolder);
        ASSERT_TRUE(fs::create_directory(userFolder));
        const std::string file = userFolder + "/返航 参数.params";
        ASSERT_TRUE(sim->SetParameter("RTL_ALT", 1500));

        ToolResult r = Run({"save", file});
        ASSERT_EQ(r.status, 0) << Explain(r);
        EXPECT_NE(r.err.find("saved " + std::to_string(sim->ParameterTable().size()) + " parameters to " + file + "\n"),
                  std::string::npos) << r.err;
        std::string text = ReadText(file);
        ASSERT_NE(text.find("\nRTL_ALT 1500\n"), std::string::npos) << text;

        // A user's notes in Chinese, in comments, and the altitude changed by hand.
        text.replace(text.find("\nRTL_ALT 1500\n"), 14, "\n# 张三: 返航高度改为 20 米\nRTL_ALT 2000 # 二十米\n");
        WriteText(file, "# 调好的参数，2027年1月\n" + text);
        r = Run({"diff", file});
        EXPECT_EQ(r.status, 1) << Explain(r);
        EXPECT_EQ(r.out, "RTL_ALT 1500 -> 2000\n");
        r = Run({"load", file});
        EXPECT_EQ(r.status, 0) << Explain(r);
        EXPECT_EQ(sim->Parameter("RTL_ALT"), 2000.0f);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(userFolder)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"返航 参数.params"});

        // A name that is no UTF-8 (a Latin-1 "été") is saved and read as the bytes it is.
        const std::string latin1 = Path("\xE9t\xE9.params");
        r = Run({"save", latin1});
        ASSERT_EQ(r.status, 0) << Explain(r);
        EXPECT_EQ(Run({"diff", latin1}).status, 0);
        fs::remove(latin1);

        // The refusals: the same bytes under every locale.
        WriteText(Path("名字.params"), "高度 5\n");
        const ToolResult badName = Run({"load", Path("名字.params")});
        EXPECT_EQ(badName.status, 1);
        EXPECT_NE(badName.err.find(Path("名字.params") + ":1: the name \"\\xE9\\xAB\\x98\\xE5\\xBA\\xA6\" has "
                                   "characters other than letters, digits and '_'"),
                  std::string::npos) << badName.err;
        const ToolResult noFolder = Run({"save", Path("不存在/备份.params")});
        EXPECT_EQ(noFolder.status, 1);
        EXPECT_NE(noFolder.err.find("cannot write " + Path("不存在/备份.params") + ": its folder does not exist."),
                  std::string::npos) << noFolder.err;
        const ToolResult badValue = Run({"set", "RTL_ALT", "１５００"});
        EXPECT_EQ(badValue.status, 2);
        const std::string errors = badName.err + noFolder.err + badValue.err;
        if (firstErrors.empty()) firstErrors = errors;
        EXPECT_EQ(errors, firstErrors) << "the same words and bytes under every locale";
    }
}

}  // namespace
