// The GUI suites run on a real QApplication, offscreen unless a platform was chosen.

#include <gtest/gtest.h>

#include <QApplication>

#include "QtApplication.h"
#include "SuiteLanguage.h"

#if defined(__SANITIZE_THREAD__)
// Qt is not built with ThreadSanitizer: the allocations of its own worker threads (the raster
// painter's pool) are reported without the locks that order them. Reports on memory that Qt's
// libraries allocate and free themselves are not this program's.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libQt6Widgets.so.6\n";
}
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    // The suite's language, whatever the machine's; a test that looks at another language sets
    // it and sets the suite's back.
    if (!gui_test::SetSuiteLanguage()) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
