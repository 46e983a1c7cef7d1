// The main window moved to a monitor of another scale (WM_DPICHANGED, as the system sends it to
// a per-monitor aware program): laid out, written and placed at the new scale, and back exactly
// where it was at the first one. Win32 only: Qt scales by itself.

#include <gtest/gtest.h>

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
    return dynamic_cast<ui::win32::Win32Control&>(*dialog.Item<ui::Control>(id)).Handle();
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

    MoveToMonitorOfDpi(dlg, 192, RECT{1200, 80, 2900, 1280});
    EXPECT_DOUBLE_EQ(dlg.Native().Scale(), 2.0);
    EXPECT_DOUBLE_EQ(dlg.m_pOverviewDlg->Native().Scale(), 2.0);
    RECT outer;
    ::GetWindowRect(top, &outer);
    EXPECT_EQ(outer.left, 1200);
    EXPECT_EQ(outer.top, 80);
    EXPECT_EQ(outer.right - outer.left, 1700);
    EXPECT_EQ(outer.bottom - outer.top, 1200);
    EXPECT_EQ(dlg.GetWindowRect(), (ui::Rect{600, 40, 850, 600})) << "the same layout";
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        const Placed now = PlacedOf(windows[i], top);
        EXPECT_EQ(now.place.left, 2 * before[i].place.left);
        EXPECT_EQ(now.place.top, 2 * before[i].place.top);
        EXPECT_EQ(now.place.right, 2 * before[i].place.right);
        EXPECT_EQ(now.place.bottom, 2 * before[i].place.bottom);
        if (before[i].fontHeight != 0) {
            EXPECT_EQ(now.fontHeight, 2 * before[i].fontHeight);
        }
    }

    // Through 150 % and back to 100 %: every place and font as it was.
    MoveToMonitorOfDpi(dlg, 144, RECT{900, 60, 2175, 960});
    MoveToMonitorOfDpi(dlg, 96, RECT{10, 20, 860, 620});
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(PlacedOf(windows[i], top) == before[i]);
    }
    ::GetWindowRect(top, &outer);
    EXPECT_EQ(outer.right - outer.left, 850);
    EXPECT_EQ(outer.bottom - outer.top, 600);
}

}  // namespace
