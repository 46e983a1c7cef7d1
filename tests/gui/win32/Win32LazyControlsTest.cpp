// The Win32 controls of a page that was never on screen have no child window; when the page is
// first shown they are made in the order of its table, each carrying the state set before, and
// in the z-order they would have had if made with their rows.

#include <gtest/gtest.h>

#include <vector>

#include "ProbeDialog.h"
#include "Win32Api.h"
#include "Win32Controls.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace {

using platform_test::ProbeDialog;
using platform_test::ProbePage;

HWND ChildWindow(const ui::Control& control) {
    return dynamic_cast<const ui::win32::Win32Control&>(control).Handle();
}

// The child windows of parent, the topmost first.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

TEST(Win32Controls, HiddenPage_HasNoChildWindowsUntilShown_ThenEachCarriesItsState) {
    ui::Dialog host;
    host.SetWindowSize(810, 300);
    auto* page = new ProbePage(&host, 410);
    ASSERT_TRUE(gui_test::ShowOnScreen(host));
    platform_test::ChangeEveryKind(*page);
    EXPECT_TRUE(Children(page->Native().Handle()).empty());

    page->ShowWindow(true);
    std::vector<HWND> inTableOrder;
    for (const ui::ControlRow& row : ProbeDialog::kControls) {
        const ui::Control& control = *page->GetDlgItem(row.id);
        const HWND hwnd = ChildWindow(control);
        ASSERT_NE(hwnd, nullptr) << row.id;
        inTableOrder.insert(inTableOrder.begin(), hwnd);
        EXPECT_EQ(GetDlgCtrlID(hwnd), row.id);
        EXPECT_EQ((GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0, control.IsWindowVisible())
            << row.id;
        EXPECT_EQ(IsWindowEnabled(hwnd) != 0, control.IsWindowEnabled()) << row.id;
        // The up-down control takes the system's width for its arrows when it is made, inside
        // the place it was given, which is what the control reports on every platform.
        if (row.kind == ui::Kind::SpinButtons) continue;
        RECT r;
        GetWindowRect(hwnd, &r);
        MapWindowPoints(HWND_DESKTOP, page->Native().Handle(), reinterpret_cast<POINT*>(&r), 2);
        const ui::NativeWindow& window = page->Native();
        EXPECT_EQ((ui::Rect{window.FromDevice(r.left), window.FromDevice(r.top),
                            window.FromDevice(r.right - r.left), window.FromDevice(r.bottom - r.top)}),
                  control.GetWindowRect())
            << row.id;
    }
    EXPECT_EQ(Children(page->Native().Handle()), inTableOrder) << "later rows above earlier ones";
    const HWND trackbar = ChildWindow(*page->GetDlgItem(15));
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0), 1000);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0), 2000);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETPOS, 0, 0), 2000);
    EXPECT_EQ(ui::win32::WindowText(ChildWindow(*page->GetDlgItem(16))), "12.5");
    EXPECT_EQ(ui::win32::WindowText(ChildWindow(*page->GetDlgItem(12))), "Go");
}

TEST(Win32Controls, ControlsMadeLate_LieBelowThePagesMadeAfterThemAndAboveThoseBefore) {
    static const ui::ControlRow kBefore[] = {{1, ui::Kind::ColorStatic, {0, 0, 810, 300}}};
    static const ui::ControlRow kAfter[] = {{2, ui::Kind::ColorStatic, {0, 0, 50, 20}}};
    ui::Dialog host;
    host.SetWindowSize(810, 300);
    auto* first = new ProbePage(&host, 0);
    host.CreateControls(kBefore);
    auto* second = new ProbePage(&host, 410);
    host.CreateControls(kAfter);
    EXPECT_EQ(Children(host.Native().Handle()).size(), 2u) << "the pages' windows alone";

    ASSERT_TRUE(gui_test::ShowOnScreen(host));
    EXPECT_EQ(Children(host.Native().Handle()),
              (std::vector<HWND>{ChildWindow(*host.GetDlgItem(2)), second->Native().Handle(),
                                 ChildWindow(*host.GetDlgItem(1)), first->Native().Handle()}));
    // Made at once from now on, above everything made before.
    static const ui::ControlRow kLater[] = {{3, ui::Kind::ColorStatic, {0, 0, 50, 20}}};
    host.CreateControls(kLater);
    ASSERT_NE(ChildWindow(*host.GetDlgItem(3)), nullptr);
    EXPECT_EQ(Children(host.Native().Handle()).front(), ChildWindow(*host.GetDlgItem(3)));
}

}  // namespace
