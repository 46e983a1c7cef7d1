// The window platform: control tables, message delivery across threads, commands, timers and
// message boxes, on real widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "Dialog.h"
#include "Dispatching.h"
#include "GuiTestSupport.h"
#include "QtControl.h"
#include "QtTestSupport.h"
#include "QtWindow.h"
#include "SpinButtons.h"
#include "StandardControls.h"

namespace {

using gui_test::WaitUntil;

constexpr unsigned kProbe = 20001;
constexpr unsigned kAccepted = 20002;  // routed, with no handler
constexpr ui::FontSpec kTitleFont{14, 800};

class ProbeDialog : public ui::Dialog {
public:
    ProbeDialog();

    void OnProbe(ui::WPARAM wParam, ui::LPARAM lParam) {
        handledOnWindowThread = QThread::currentThread() == Native().thread();
        senderWaiting = senderInside.load();
        modalBoxOpen = QApplication::activeModalWidget() != nullptr;
        lastWParam = wParam;
        lastLParam = lParam;
        ++handled;
    }
    void OnTimer(unsigned id) override { ++ticks[id]; }
    template <int Id>
    void OnClicked() {
        commands.push_back(Id);
    }
    void OnSpin(int spinId, int delta) { spins.push_back({spinId, delta}); }

    static const ui::ControlRow kControls[];
    static const ui::MessageMap<ProbeDialog> kMessages;
    static const ui::CommandMap<ProbeDialog> kCommands;
    static const ui::SpinMap<ProbeDialog> kSpins;

    std::atomic<int> handled{0};
    std::atomic<bool> senderInside{false};
    bool handledOnWindowThread = false;
    bool senderWaiting = false;
    bool modalBoxOpen = false;
    ui::WPARAM lastWParam = 0;
    ui::LPARAM lastLParam = 0;
    std::map<unsigned, int> ticks;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> spins;
};

const ui::ControlRow ProbeDialog::kControls[] = {
    {1, ui::Kind::ColorStatic, {0, 0, 400, 300}, nullptr, {}, {}, 0, ui::kWhite},
    {10, ui::Kind::ColorStatic, {10, 10, 100, 20}, "标题", ui::kOrangeBrown, kTitleFont},
    {11, ui::Kind::ColorStatic, {10, 40, 100, 20}, "N/A", ui::kBlue, {}, ui::Notify},
    {12, ui::Kind::PushButton, {10, 70, 80, 24}, "摇杆校准"},
    {13, ui::Kind::ColorButton, {100, 70, 80, 24}, "PWM", ui::kBlack, {}, 0, ui::kPowderBlue},
    {14, ui::Kind::BmpButton, {190, 40, 70, 75}},
    {15, ui::Kind::Trackbar, {10, 130, 150, 30}, nullptr, {}, {}, ui::Disabled},
    {16, ui::Kind::Edit, {170, 130, 50, 25}, "N/A"},
    {17, ui::Kind::SpinButtons, {225, 130, 20, 20}},
    {18, ui::Kind::Frame, {5, 170, 200, 100}, "组"},
    {19, ui::Kind::Picture, {210, 170, 22, 22}},
    {20, ui::Kind::ColorStatic, {10, 280, 100, 18}, "hidden", {}, {}, ui::Hidden},
};

const ui::MessageMap<ProbeDialog> ProbeDialog::kMessages = {
    {kProbe, &ProbeDialog::OnProbe},
    {kAccepted, nullptr},
};

const ui::CommandMap<ProbeDialog> ProbeDialog::kCommands = {
    {11, &ProbeDialog::OnClicked<11>},
    {12, &ProbeDialog::OnClicked<12>},
    {13, &ProbeDialog::OnClicked<13>},
    {14, &ProbeDialog::OnClicked<14>},
};

const ui::SpinMap<ProbeDialog> ProbeDialog::kSpins = {
    {17, &ProbeDialog::OnSpin},
};

ProbeDialog::ProbeDialog() {
    ResizeWindow(400, 300);
    CreateControls(kControls);
    BindMessages(this, kMessages);
    BindCommands(this, kCommands);
    BindSpins(this, kSpins);
}

// Sends kProbe from a thread of its own, as the serial reader does.
class Reader {
public:
    Reader(ProbeDialog& dlg, int count = 1)
        : thread_([&dlg, count, this] {
              for (int i = 0; i < count; ++i) {
                  dlg.senderInside = true;
                  routed = dlg.SendMessage(kProbe, 7, -3);
                  dlg.senderInside = false;
                  handledWhenReturned = dlg.handled.load();
              }
              done = true;
          }) {}
    ~Reader() {
        // The thread may still wait for this (the window) thread to handle its message.
        WaitUntil([this] { return done.load(); });
        thread_.join();
    }

    std::atomic<bool> done{false};
    std::atomic<bool> routed{false};
    std::atomic<int> handledWhenReturned{0};

private:
    std::thread thread_;
};

TEST(Dialog, ControlTable_CreatesEachKindPlacedWithTextFontAndFlags) {
    ProbeDialog dlg;
    EXPECT_NE(dlg.Item<CColorStaticST>(10), nullptr);
    EXPECT_NE(dlg.Item<ui::PushButton>(12), nullptr);
    EXPECT_NE(dlg.Item<CButtonST>(13), nullptr);
    EXPECT_NE(dlg.Item<CBmpButtonEx>(14), nullptr);
    EXPECT_NE(dlg.Item<ui::Trackbar>(15), nullptr);
    EXPECT_NE(dlg.Item<ui::Edit>(16), nullptr);
    EXPECT_NE(dlg.Item<ui::SpinButtons>(17), nullptr);
    EXPECT_NE(dlg.Item<ui::Frame>(18), nullptr);
    EXPECT_NE(dlg.Item<ui::Picture>(19), nullptr);
    EXPECT_EQ(dlg.Item<ui::Edit>(10), nullptr) << "a control of another class";
    EXPECT_EQ(dlg.GetDlgItem(999), nullptr);

    EXPECT_EQ(ui::WidgetOf(dlg.GetDlgItem(16))->geometry(), QRect(170, 130, 50, 25));
    EXPECT_EQ(dlg.GetDlgItemText(10), QStringLiteral("标题"));
    EXPECT_EQ(dlg.GetDlgItemText(12), QStringLiteral("摇杆校准"));
    EXPECT_EQ(dlg.GetDlgItemText(18), QStringLiteral("组"));
    EXPECT_EQ(dlg.Item<CColorStaticST>(10)->GetTextColor(), ui::kOrangeBrown);
    EXPECT_EQ(dlg.Item<CButtonST>(13)->RestBackground(), ui::kPowderBlue);
    EXPECT_FALSE(ui::WidgetOf(dlg.GetDlgItem(15))->isEnabled());
    EXPECT_TRUE(ui::WidgetOf(dlg.GetDlgItem(16))->isEnabled());
    EXPECT_TRUE(ui::WidgetOf(dlg.GetDlgItem(20))->isHidden());
    EXPECT_FALSE(ui::WidgetOf(dlg.GetDlgItem(10))->isHidden());

    // The Song face is asked for with CJK fallbacks; SimSun alone would end in a Latin face.
    const QFontInfo title(ui::WidgetOf(dlg.GetDlgItem(10))->font());
    EXPECT_EQ(title.pixelSize(), 14);
    EXPECT_EQ(title.weight(), 800);
    const QStringList cjk{"SimSun", "Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei"};
    EXPECT_TRUE(cjk.contains(title.family())) << title.family().toStdString();
    EXPECT_TRUE(cjk.contains(QFontInfo(ui::WidgetOf(dlg.GetDlgItem(16))->font()).family()));

    auto* trackbar = dlg.Item<ui::Trackbar>(15);
    trackbar->SetRange(900, 2100);
    trackbar->SetPos(2500);
    EXPECT_EQ(trackbar->GetPos(), 2100);
    trackbar->SetPos(0);
    EXPECT_EQ(trackbar->GetPos(), 900);
}

TEST(Dialog, SendMessage_FromAnotherThread_RunsOnWindowThreadWhileSenderWaits) {
    ProbeDialog dlg;
    Reader reader(dlg);
    ASSERT_TRUE(WaitUntil([&] { return reader.done.load(); }));
    EXPECT_TRUE(reader.routed);
    EXPECT_EQ(dlg.handled, 1);
    EXPECT_TRUE(dlg.handledOnWindowThread);
    EXPECT_TRUE(dlg.senderWaiting) << "the sender had returned before the handler ran";
    EXPECT_EQ(reader.handledWhenReturned, 1) << "SendMessage returned before the handler ran";
    EXPECT_EQ(dlg.lastWParam, 7u);
    EXPECT_EQ(dlg.lastLParam, -3);
}

TEST(Dialog, SendMessage_OnWindowThread_IsADirectCall) {
    ProbeDialog dlg;
    // No event is dispatched here: a queued delivery could not have run yet.
    EXPECT_TRUE(dlg.SendMessage(kProbe, 1, 2));
    EXPECT_EQ(dlg.handled, 1);
    EXPECT_TRUE(dlg.handledOnWindowThread);
}

TEST(Dialog, SendMessage_RoutesOnlyTheIdsOfItsTable) {
    ProbeDialog dlg;
    EXPECT_TRUE(dlg.SendMessage(kAccepted)) << "a row without handler is accepted";
    EXPECT_FALSE(dlg.SendMessage(kProbe + 100));
    EXPECT_EQ(dlg.handled, 0);
    EXPECT_TRUE(dlg.RoutesMessage(kProbe));
    EXPECT_FALSE(dlg.RoutesMessage(kProbe + 100));
}

TEST(Dialog, RepeatWhileDispatching_LetsABlockedSenderThroughUntilTheStepSucceeds) {
    ProbeDialog dlg;
    Reader reader(dlg, 3);
    // Waiting for the reader thread without dispatching would never end: it waits for us.
    ui::RepeatWhileDispatching([&] { return reader.done.load(); });
    EXPECT_EQ(dlg.handled, 3);
}

TEST(Dialog, ControlClicks_ReachTheCommandAndSpinTablesOfTheirWindow) {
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
TEST(Dialog, ControlClick_IsTheMousesClickAtTheCentre) {
    ProbeDialog dlg;
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    dlg.Item<ui::Control>(11)->Click();
    dlg.Item<ui::Control>(12)->Click();
    EXPECT_EQ(dlg.commands, (std::vector<int>{11, 12}));

    // Disabled, hidden, or a static that lets the click through: no command.
    dlg.Item<ui::Control>(12)->EnableWindow(false);
    dlg.Item<ui::Control>(12)->Click();
    dlg.Item<ui::Control>(11)->ShowWindow(false);
    dlg.Item<ui::Control>(11)->Click();
    dlg.Item<ui::Control>(10)->Click();
    EXPECT_EQ(dlg.commands.size(), 2u);
}

TEST(Dialog, Timers_TickByIdWhileHiddenAndStopWhenKilled) {
    ProbeDialog dlg;  // never shown
    dlg.SetTimer(0, 5);
    dlg.SetTimer(1, 5);
    ASSERT_TRUE(WaitUntil([&] { return dlg.ticks[0] >= 2 && dlg.ticks[1] >= 2; }));

    EXPECT_TRUE(dlg.KillTimer(0));
    EXPECT_FALSE(dlg.KillTimer(0));
    EXPECT_FALSE(dlg.HasTimer(0));
    EXPECT_TRUE(dlg.HasTimer(1));
    const int stopped = dlg.ticks[0];
    const int running = dlg.ticks[1];
    ASSERT_TRUE(WaitUntil([&] { return dlg.ticks[1] >= running + 3; }));
    EXPECT_EQ(dlg.ticks[0], stopped);

    // Setting a running id again restarts it with the new period.
    dlg.SetTimer(2, 3600 * 1000);
    dlg.SetTimer(2, 5);
    EXPECT_TRUE(WaitUntil([&] { return dlg.ticks[2] >= 1; }));
}

TEST(Dialog, PostCall_RunsLaterOnTheWindowThreadInOrderAndNeverAfterTheWindowIsGone) {
    std::vector<int> order;
    {
        ui::Dialog dlg;
        dlg.PostCall([&] { order.push_back(2); }, 20);
        dlg.PostCall([&] { order.push_back(1); });
        dlg.PostCall([&] { order.push_back(11); });
        EXPECT_TRUE(order.empty()) << "nothing runs inside the call that posts";
        ASSERT_TRUE(WaitUntil([&] { return order.size() == 3; }));
        EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
        dlg.PostCall([&] { order.push_back(3); });
        dlg.PostCall([&] { order.push_back(4); }, 5);
    }
    QTest::qWait(50);
    EXPECT_EQ(order.size(), 3u) << "a destroyed window's calls are dropped";
}

TEST(Dialog, WindowSizeTitleAndIcon_AreTheWindowSystems) {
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

TEST(Dialog, ShowWindow_ReportsOnlyChangesOfTheWindowsOwnState) {
    class Page : public ui::Dialog {
    public:
        using ui::Dialog::Dialog;
        void OnShowWindow(bool shown) override { calls.push_back(shown); }
        std::vector<bool> calls;
    };
    ui::Dialog parent;
    Page page(&parent);
    page.ShowWindow(true);
    page.ShowWindow(true);  // already shown: no second call
    parent.Native().show();  // a parent coming on screen is not the page's own change
    parent.Native().hide();
    page.ShowWindow(false);
    page.ShowWindow(false);
    EXPECT_EQ(page.calls, (std::vector<bool>{true, false}));
}

TEST(MessageBox, PlatformBox_WhileOpen_HandlesMessagesFromAnotherThread) {
    ProbeDialog dlg;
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
    EXPECT_TRUE(dlg.modalBoxOpen) << "the message was handled outside the box's loop";
    ASSERT_TRUE(WaitUntil([&] { return reader.done.load(); }));
}

TEST(MessageBox, ScriptedAnswer_RecordsTheTextAndKeepsDispatchingUntilItsCondition) {
    ProbeDialog dlg;
    gui_test::ScriptedMessageBoxes boxes;
    boxes.KeepOpen([&] { return dlg.handled == 3; });
    Reader reader(dlg, 3);
    dlg.MessageBox("校准成功!");
    EXPECT_TRUE(boxes.conditionHeld);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"校准成功!"});
    EXPECT_EQ(dlg.handled, 3);
    ASSERT_TRUE(WaitUntil([&] { return reader.done.load(); }));
}

}  // namespace
