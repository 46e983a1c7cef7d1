// The Qt implementation of the window platform as Qt sees it: the fonts it asks for, the mouse's
// clicks, the window system's size, title and icon, and Qt's own message box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "MessageBox.h"
#include "ProbeDialog.h"
#include "QtControl.h"
#include "QtTestSupport.h"
#include "QtWindow.h"
#include "WindowTesting.h"

namespace {

using platform_test::kProbe;
using platform_test::ProbeDialog;
using platform_test::Reader;
using platform_test::WaitUntil;

// The Song face is asked for with CJK fallbacks; SimSun alone would end in a Latin face.
TEST(QtDialog, ControlFonts_AreTheSongFaceWithItsCjkFallbacks) {
    ProbeDialog dlg;
    EXPECT_EQ(ui::WidgetOf(dlg.GetDlgItem(16))->geometry(), QRect(170, 130, 50, 25));
    const QFontInfo title(ui::WidgetOf(dlg.GetDlgItem(10))->font());
    EXPECT_EQ(title.pixelSize(), 14);
    EXPECT_EQ(title.weight(), 800);
    const QStringList cjk{"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei"};
    EXPECT_TRUE(cjk.contains(title.family())) << title.family().toStdString();
    EXPECT_TRUE(cjk.contains(QFontInfo(ui::WidgetOf(dlg.GetDlgItem(16))->font()).family()));
}

TEST(QtDialog, MouseClicks_ReachTheCommandAndSpinTablesOfTheirWindow) {
    ProbeDialog dlg;
    dlg.Item<CBmpButtonEx>(14)->LoadBmps(143, 144, 145, 0, 0, ui::kMagenta);
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));

    struct Case {
        int id;
        QPoint at;  // in the control
    };
    for (const Case c : {Case{11, {5, 5}}, Case{12, {40, 12}}, Case{13, {40, 12}},
                         Case{14, {35, 37}}}) {
        QTest::mouseClick(ui::WidgetOf(dlg.GetDlgItem(c.id)), Qt::LeftButton, {}, c.at);
    }
    EXPECT_EQ(dlg.commands, (std::vector<int>{11, 12, 13, 14}));

    // A static without Notify lets the click through to the window: no command.
    QTest::mouseClick(ui::WidgetOf(dlg.GetDlgItem(10)), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(dlg.commands.size(), 4u);

    QWidget* spin = ui::WidgetOf(dlg.GetDlgItem(17));
    QTest::mouseClick(spin, Qt::LeftButton, {}, {10, 3});
    QTest::mouseClick(spin, Qt::LeftButton, {}, {10, 17});
    EXPECT_EQ(dlg.spins, (std::vector<std::pair<int, int>>{{17, -1}, {17, +1}}));
}

// The platform's own click, which the page tests use: as the mouse's, at the control's centre.
TEST(QtDialog, WindowSizeTitleAndIcon_AreTheWindowSystems) {
    ui::Dialog dlg;
    dlg.SetWindowSize(850, 600);
    dlg.SetWindowTitle("Orvel 测试");
    dlg.SetIcon(128);
    EXPECT_EQ(dlg.Native().minimumSize(), QSize(850, 600));
    EXPECT_EQ(dlg.Native().maximumSize(), QSize(850, 600));
    EXPECT_EQ(dlg.Native().windowTitle(), QStringLiteral("Orvel 测试"));
    EXPECT_EQ(dlg.GetWindowTitle(), std::string("Orvel 测试"));
    EXPECT_FALSE(dlg.Native().windowIcon().isNull());
    EXPECT_FALSE(dlg.IsExposed()) << "never shown";
    dlg.Native().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg.Native()));
    EXPECT_TRUE(dlg.IsExposed());
}

TEST(QtMessageBox, PlatformBox_WhileOpen_HandlesMessagesFromAnotherThread) {
    ProbeDialog dlg;
    bool modalBoxOpen = false;
    dlg.onProbe = [&] { modalBoxOpen = QApplication::activeModalWidget() != nullptr; };
    QMessageBox* seen = nullptr;
    QString seenText;
    // Plays the user: presses OK once the reader's message has been handled, or gives up.
    QTimer user;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = box;
        seenText = box->text();
        if (dlg.handled == 1 || clock.elapsed() > gui_test::kDeadlineMs) box->button(QMessageBox::Ok)->click();
    });
    user.start(5);

    Reader reader(dlg);
    ui::MessageBox(&dlg, "<b>请把所有摇杆拨到中间</b>");
    user.stop();

    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(seenText, QStringLiteral("<b>请把所有摇杆拨到中间</b>"));
    EXPECT_EQ(dlg.handled, 1);
    EXPECT_TRUE(modalBoxOpen) << "the message was handled outside the box's loop";
    ASSERT_TRUE(WaitUntil([&] { return reader.done.load(); }));
}

}  // namespace
