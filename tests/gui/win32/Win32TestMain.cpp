// The GUI suites on Win32: the platform started as Orvel.exe starts it, then the tests.

#include <gtest/gtest.h>

#include "Language.h"
#include "Win32Window.h"

int main(int argc, char** argv) {
    ui::win32::StartPlatform();
    // The suites expect the window's Chinese, whatever the user's UI language; a test that looks
    // at another language sets it and sets Chinese back.
    texts::SetLanguage(texts::Language::Chinese);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
