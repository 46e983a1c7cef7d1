// Qt on a 200 % screen of 1280 x 1024 (the offscreen platform's screen, from this suite's
// configuration file): the main window, 1700 x 1200 at 200 %, would lose its close button, Write
// and the status bar; it takes 150 % and lies wholly on the screen, as the Win32 window does.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "AssistantDlg.h"
#include "GuiTestSupport.h"
#include "QtWindow.h"
#include "WindowTesting.h"

namespace {

TEST(ScreenFit, AtAScreenScaleAtWhichTheWindowWouldNotFit_TheLargestImageSetsThatFits) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 2.0) << "the suite's screen is at 200 %";
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    const QWidget& window = dlg.Native();
    const qreal ratio = window.devicePixelRatioF();
    EXPECT_DOUBLE_EQ(ratio, 1.5);
    EXPECT_EQ(window.size(), QSize(850, 600)) << "the same layout";
    EXPECT_EQ(window.size() * ratio, QSize(1275, 900)) << "device pixels";
    EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()))
        << "wholly on the screen";
}

}  // namespace
