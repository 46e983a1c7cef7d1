// The main window moved to a monitor of another scale (WM_DPICHANGED, as the system sends it to
// a per-monitor aware program): laid out, written and placed at the new scale, and back exactly
// where it was at the first one; at a scale at which it would not fit the monitor's work area, at
// the largest image set's that fits. Win32 only: Qt scales by itself.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AssistantDlg.h"
#include "GuiTestSupport.h"
#include "OverviewDlg.h"
#include "Win32Api.h"
#include "Win32Controls.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace {

HWND HandleOf(ui::Dialog& dialog, int id) {
    return dynamic_cast<ui::win32::Win32Control&>(*dialog.Item<ui::Control>(id)).MadeHandle();
}

// hwnd's place in the top-level window's client area, and the height of its font.
struct Placed {
    RECT place;
    LONG fontHeight;
    bool operator==(const Placed& other) const {
        return EqualRect(&place, &other.place) && fontHeight == other.fontHeight;
    }
};

Placed PlacedOf(HWND hwnd, HWND topLevel) {
    Placed placed{};
    ::GetWindowRect(hwnd, &placed.place);
    MapWindowPoints(HWND_DESKTOP, topLevel, reinterpret_cast<POINT*>(&placed.place), 2);
    LOGFONTW font{};
    if (auto handle = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)))
        GetObjectW(handle, sizeof font, &font);
    placed.fontHeight = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    return placed;
}

void MoveToMonitorOfDpi(ui::Dialog& window, int dpi, RECT suggested) {
    SendMessageW(window.Native().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    gui_test::DispatchPending();
}

TEST(Win32Scale, AMonitorOfAnotherScale_LaysOutWritesAndPlacesAtItsScale_AndBackExactly) {
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    ASSERT_DOUBLE_EQ(dlg.Native().Scale(), 1.0) << "the test prefix's display is at 96 dpi";
    const HWND top = dlg.Native().Handle();
    // A control of the main window, one of a page, and the page.
    const std::vector<HWND> windows = {HandleOf(dlg, CAssistantDlg::kLinkStateLabel),
                                       HandleOf(*dlg.m_pOverviewDlg, COverviewDlg::kRollTrackbar),
                                       dlg.m_pOverviewDlg->Native().Handle()};
    std::vector<Placed> before;
    for (HWND hwnd : windows) before.push_back(PlacedOf(hwnd, top));

    MoveToMonitorOfDpi(dlg, 144, RECT{2, 60, 1277, 960});
    EXPECT_DOUBLE_EQ(dlg.Native().Scale(), 1.5);
    EXPECT_DOUBLE_EQ(dlg.m_pOverviewDlg->Native().Scale(), 1.5);
    RECT outer;
    ::GetWindowRect(top, &outer);
    EXPECT_EQ(outer.left, 2);
    EXPECT_EQ(outer.top, 60);
    EXPECT_EQ(outer.right - outer.left, 1275);
    EXPECT_EQ(outer.bottom - outer.top, 900);
    EXPECT_EQ(dlg.GetWindowRect(), (ui::Rect{1, 40, 850, 600})) << "the same layout";
    const auto scaled = [](LONG x) { return static_cast<LONG>(std::lround(x * 1.5)); };
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        const Placed now = PlacedOf(windows[i], top);
        EXPECT_EQ(now.place.left, scaled(before[i].place.left));
        EXPECT_EQ(now.place.top, scaled(before[i].place.top));
        EXPECT_EQ(now.place.right, scaled(before[i].place.right));
        EXPECT_EQ(now.place.bottom, scaled(before[i].place.bottom));
        if (before[i].fontHeight != 0) {
            EXPECT_EQ(now.fontHeight, scaled(before[i].fontHeight));
        }
    }

    // Through 200 % (at which it does not fit: still 150 %) and back to 100 %: every place and
    // font as it was.
    MoveToMonitorOfDpi(dlg, 192, RECT{4, 60, 1704, 1260});
    EXPECT_DOUBLE_EQ(dlg.Native().Scale(), 1.5);
    MoveToMonitorOfDpi(dlg, 96, RECT{10, 20, 860, 620});
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PlacedOf(windows[i], top) == before[i]);
    }
    ::GetWindowRect(top, &outer);
    EXPECT_EQ(outer.right - outer.left, 850);
    EXPECT_EQ(outer.bottom - outer.top, 600);
}

// On the Windows stage's display of 1280 x 1024, a 200 % monitor: the window at 1700 x 1200 would
// lose its close button, Write and the status bar; it takes 150 % and its 150 % images, and lies
// wholly in the work area, wherever the system suggested.
TEST(Win32Scale, AtAScaleAtWhichItWouldNotFit_TheLargestImageSetThatFits_AndWhollyOnScreen) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    ASSERT_EQ(work.right - work.left, 1280) << "the Windows stage's display is 1280 x 1024";
    ASSERT_EQ(work.bottom - work.top, 1024) << "the Windows stage's display is 1280 x 1024";
    CAssistantDlg dlg(gui_test::NoSerialPorts());
    dlg.Create();
    ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
    MoveToMonitorOfDpi(dlg, 192, RECT{600, 400, 2300, 1600});
    EXPECT_DOUBLE_EQ(dlg.Native().MonitorScale(), 2.0);
    EXPECT_DOUBLE_EQ(dlg.Native().Scale(), 1.5);
    EXPECT_DOUBLE_EQ(dlg.m_pOverviewDlg->Native().Scale(), 1.5);
    const HWND top = dlg.Native().Handle();
    RECT outer;
    ::GetWindowRect(top, &outer);
    EXPECT_EQ(outer.right - outer.left, 1275);
    EXPECT_EQ(outer.bottom - outer.top, 900);
    for (const int id : {CAssistantDlg::kCloseButton, CAssistantDlg::kWriteButton,
                         CAssistantDlg::kStatusBar, CAssistantDlg::kFirmwareVersionLabel}) {
        SCOPED_TRACE(id);
        RECT r;
        ::GetWindowRect(HandleOf(dlg, id), &r);
        EXPECT_GE(r.left, work.left);
        EXPECT_GE(r.top, work.top);
        EXPECT_LE(r.right, work.right);
        EXPECT_LE(r.bottom, work.bottom);
    }
    // Back on a monitor of 100 %: 100 % again.
    MoveToMonitorOfDpi(dlg, 96, RECT{0, 0, 850, 600});
    EXPECT_DOUBLE_EQ(dlg.Native().Scale(), 1.0);
}

}  // namespace
