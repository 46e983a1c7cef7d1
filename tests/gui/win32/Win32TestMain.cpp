// The GUI suites on Win32: the platform started as Orvel.exe starts it, then the tests.

#include <gtest/gtest.h>

#include "SuiteLanguage.h"
#include "Win32Window.h"

int main(int argc, char** argv) {
    ui::win32::StartPlatform();
    // The suite's language, whatever the machine's; a test that looks at another language sets
    // it and sets the suite's back.
    if (!gui_test::SetSuiteLanguage()) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
