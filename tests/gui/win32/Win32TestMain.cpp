// The GUI suites on Win32: the platform started as Orvel.exe starts it, then the tests.

#include <gtest/gtest.h>

#include "Win32Window.h"

int main(int argc, char** argv) {
    ui::win32::StartPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
