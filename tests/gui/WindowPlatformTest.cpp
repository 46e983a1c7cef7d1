// The window platform through its interface, on whichever platform the build has: control
// tables, message delivery across threads, commands, timers, posted calls, show hooks and the
// scripted message box.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ColorStaticST.h"
#include "Dispatching.h"
#include "MessageBox.h"
#include "ProbeDialog.h"
#include "WindowTesting.h"
#include "Texts.h"

namespace {

using platform_test::kAccepted;
using platform_test::kProbe;
using platform_test::ProbeDialog;
using platform_test::ProbePage;
using platform_test::Reader;
using platform_test::WaitUntil;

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

    EXPECT_EQ(dlg.GetDlgItem(16)->GetWindowRect(), (ui::Rect{170, 130, 50, 25}));
    EXPECT_EQ(dlg.GetDlgItemText(10), texts::Text(texts::TextId::SticksTitle));
    EXPECT_EQ(dlg.GetDlgItemText(12), texts::Text(texts::TextId::RcCalibrate));
    EXPECT_EQ(dlg.GetDlgItemText(16), std::string("N/A"));
    EXPECT_EQ(dlg.GetDlgItemText(18), texts::Text(texts::TextId::GainsTitle));
    EXPECT_EQ(dlg.Item<CColorStaticST>(10)->GetTextColor(), ui::kOrangeBrown);
    EXPECT_EQ(dlg.Item<CButtonST>(13)->RestBackground(), ui::kPowderBlue);
    EXPECT_EQ(dlg.GetDlgItem(10)->GetFont(), (ui::FontSpec{14, 800}));
    EXPECT_FALSE(gui_test::Enabled(dlg, 15));
    EXPECT_TRUE(gui_test::Enabled(dlg, 16));
    EXPECT_FALSE(gui_test::Shown(dlg, 20));
    EXPECT_TRUE(gui_test::Shown(dlg, 10));

    auto* trackbar = dlg.Item<ui::Trackbar>(15);
    trackbar->SetRange(900, 2100);
    EXPECT_EQ(trackbar->GetRangeMin(), 900);
    EXPECT_EQ(trackbar->GetRangeMax(), 2100);
    trackbar->SetPos(2500);
    EXPECT_EQ(trackbar->GetPos(), 2100);
    trackbar->SetPos(0);
    EXPECT_EQ(trackbar->GetPos(), 900);

    // A text is plain text as it stands, whatever it holds.
    for (const std::string text : {"<b>x</b>", "&OK", "a\tb", "飞控 %s %n"}) {
        dlg.SetDlgItemText(11, text);
        EXPECT_EQ(dlg.GetDlgItemText(11), text);
        dlg.SetDlgItemText(16, text);
        EXPECT_EQ(dlg.GetDlgItemText(16), text);
    }
}

// A page's controls may get their native windows only when the page is first shown: what its
// handlers set before must read back, draw and click the same as on a page shown all along.
TEST(Dialog, HiddenPage_StateSetBeforeItsFirstShow_ReadsBackDrawsAndClicksAsOnAShownPage) {
    ui::Dialog host;
    host.SetWindowSize(810, 300);
    auto* shown = new platform_test::ProbePage(&host, 0);
    auto* hidden = new platform_test::ProbePage(&host, 410);
    shown->ShowWindow(true);
    ASSERT_TRUE(gui_test::ShowOnScreen(host));
    platform_test::ChangeEveryKind(*shown);
    platform_test::ChangeEveryKind(*hidden);
    const std::vector<std::string> expected = platform_test::DescribeControls(*shown);
    EXPECT_EQ(platform_test::DescribeControls(*hidden), expected);
    hidden->GetDlgItem(13)->Click();
    EXPECT_TRUE(hidden->commands.empty()) << "a hidden page takes no clicks";

    hidden->ShowWindow(true);
    EXPECT_EQ(platform_test::DescribeControls(*hidden), expected);
    gui_test::TakeFocusFromControls(host);  // the shown page's edit took it at the first show
    gui_test::Pause(100);
    int differing = 0;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3)
            if (gui_test::PaintedColour(host, {x, y}) != gui_test::PaintedColour(host, {x + 410, y}))
                ++differing;
    EXPECT_EQ(differing, 0) << "pixels (of 13,400 sampled) drawn otherwise";

    for (ProbePage* page : {shown, hidden}) {
        page->GetDlgItem(13)->Click();
        page->GetDlgItem(12)->Click();
    }
    EXPECT_EQ(hidden->commands, shown->commands);
    EXPECT_EQ(hidden->commands, (std::vector<int>{13, 12}));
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

TEST(Dialog, Paints_ANotificationsChangesWaitForTheLoopAndArePaintedOnce) {
    ProbeDialog dlg;
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    gui_test::Pause(100);  // the first paints
    auto* trackbar = dlg.Item<ui::Trackbar>(15);
    int paints = 0;
    const auto watch = gui_test::WatchPaints(*trackbar, [&] { ++paints; });
    int paintsInHandler = -1;
    dlg.onProbe = [&] {
        trackbar->SetPos(20);
        trackbar->SetPos(80);
        dlg.SetDlgItemText(16, "1500");
        paintsInHandler = paints;
    };
    dlg.SendMessage(kProbe);
    EXPECT_EQ(paintsInHandler, 0) << "the trackbar was painted inside the notification";
    gui_test::Pause(50);
    EXPECT_EQ(paints, 1) << "two moves of one notification are one paint";
    EXPECT_EQ(trackbar->GetPos(), 80);
    dlg.onProbe = [&] {  // the values it shows already: nothing to paint
        trackbar->SetPos(80);
        dlg.SetDlgItemText(16, "1500");
    };
    dlg.SendMessage(kProbe);
    gui_test::Pause(50);
    EXPECT_EQ(paints, 1);
}

TEST(Dialog, Paints_AStaticSetToSomethingElseAndBackIsNotPaintedAgainARealChangeIs) {
    ProbeDialog dlg;
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    gui_test::Pause(100);  // the first paints
    auto* label = dlg.Item<CColorStaticST>(10);
    int paints = 0;
    const auto watch = gui_test::WatchPaints(*label, [&] { ++paints; });
    const std::string caption = label->GetWindowText();
    auto mark = [&](bool chosen) {
        label->SetBkColor(chosen ? ui::kBlack : ui::kPowderBlue);
        label->SetTextColor(chosen ? ui::kWhite : ui::kBlack);
    };
    dlg.onProbe = [&] { mark(true); };
    dlg.SendMessage(kProbe);
    gui_test::Pause(50);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(gui_test::PaintedColour(*label, {2, 2}), ui::kBlack);

    // Reset, then marked again, as every RC frame does with the chosen mode: nothing to paint.
    dlg.onProbe = [&] {
        mark(false);
        label->SetWindowText("x");
        label->SetAlignment(ui::TextAlign::Centre);
        mark(true);
        label->SetWindowText(caption);
        label->SetAlignment(ui::TextAlign::TopLeft);
    };
    for (int i = 0; i < 3; ++i) dlg.SendMessage(kProbe);
    gui_test::Pause(50);
    EXPECT_EQ(paints, 1) << "a static set back to what it shows was painted again";

    // A real change, also one made outside any notification, is painted, in its latest state.
    dlg.onProbe = [&] {
        mark(true);
        label->SetBkColor(ui::kOrangeBrown);
    };
    dlg.SendMessage(kProbe);
    EXPECT_TRUE(WaitUntil([&] { return gui_test::PaintedColour(*label, {2, 2}) == ui::kOrangeBrown; }));
    EXPECT_EQ(paints, 2);
    dlg.PostCall([&] { label->SetBkColor(ui::kBlue); });
    EXPECT_TRUE(WaitUntil([&] { return gui_test::PaintedColour(*label, {2, 2}) == ui::kBlue; }));
    label->SetBkColor(ui::kPowderBlue);  // on the window thread, between its messages
    EXPECT_TRUE(
        WaitUntil([&] { return gui_test::PaintedColour(*label, {2, 2}) == ui::kPowderBlue; }));
}

TEST(Dialog, Paints_KeepComingWhileNotificationsFromOtherThreadsNeverLetTheLoopRest) {
    ProbeDialog dlg;
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    gui_test::Pause(100);  // the first paints
    auto* trackbar = dlg.Item<ui::Trackbar>(15);
    std::atomic<bool> streaming{true};
    int paints = 0;
    const auto watch = gui_test::WatchPaints(*trackbar, [&] {
        if (streaming) ++paints;
    });
    int moves = 0;
    dlg.onProbe = [&] {
        trackbar->SetPos(++moves % 2 == 0 ? 10 : 90);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the handler's own work
    };
    // Two senders: while one is handled, the other's message is waiting already, so the loop
    // always has a message before it would paint. For about half a second.
    {
        Reader first(dlg, 100);
        Reader second(dlg, 100);
        ASSERT_TRUE(WaitUntil([&] { return first.done && second.done; }));
        streaming = false;
    }
    EXPECT_EQ(dlg.handled, 200);
    // 400 ms or more of notifications, painted at least every 33 ms: a dozen paints; a loop
    // that paints only when it rests paints none or one.
    EXPECT_GE(paints, 6) << "the picture stood still while the notifications came";
}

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
    gui_test::Pause(50);
    EXPECT_EQ(order.size(), 3u) << "a destroyed window's calls are dropped";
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
    ASSERT_TRUE(gui_test::ShowOnScreen(parent));  // not the page's own change
    parent.ShowWindow(false);
    page.ShowWindow(false);
    page.ShowWindow(false);
    EXPECT_EQ(page.calls, (std::vector<bool>{true, false}));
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
