// The Basics and Advanced menus in the real main window: their first pages, the click action of
// every tab (hidden ones included, as the main window runs them), the selection kept while a
// menu is hidden, and the backgrounds behind the tabs and the task pages.

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "CompassDlg.h"
#include "FcTestDlg.h"
#include "FrameSetupDlg.h"
#include "GuiTestSupport.h"
#include "MenuTabs.h"
#include "RCSetupDlg.h"
#include "RtnDlg.h"
#include "SensetiveDlg.h"
#include "VoltageDlg.h"

namespace {

// Selects tabs in the Basics and Advanced menus of a complete main window and checks the visible
// task page, the image and enabled state of the tabs, and the place of the selection mark. A test
// first shows a menu through the main window, then picks a tab by SelectTab or by a click, and the
// Expect helpers read the outcome. The menu has to be shown first, because a task page does not
// count as visible while its menu is hidden. Each menu remembers its own selection, which the
// tests check by switching back and forth.
constexpr int kMark = kSelectionMarkId;

// A tab shows normal while it can be clicked and selected while it is the current, disabled one.
struct TabLook {
    int id;
    unsigned normal;
    unsigned selected;
};
constexpr TabLook kBasicsTabs[] = {{CBasicsDlg::kFrameTab, 169, 170},
                                   {CBasicsDlg::kRcTab, 171, 172},
                                   {CBasicsDlg::kSensitivityTab, 173, 174},
                                   {CBasicsDlg::kAccelTab, 175, 176},
                                   {CBasicsDlg::kCompassTab, 224, 225}};
constexpr TabLook kAdvancedTabs[] = {{CAdvDlg::kVoltageTab, 183, 184},
                                     {CAdvDlg::kSelfTestTab, 185, 186},
                                     {CAdvDlg::kReturnTab, 187, 188}};

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(dlg));
    }

    CBasicsDlg& Basics() { return *dlg.m_pBasicsDlg; }
    CAdvDlg& Advanced() { return *dlg.m_pAdvDlg; }

    // The order gives TabCase::pageIndex its meaning: 0 frame, 1 sensitivity, 2 RC, 3
    // acceleration, 4 compass. It differs from kBasicsTabs, where RC comes before sensitivity, so
    // an index into one does not fit the other.
    std::vector<ui::Dialog*> BasicsPages() {
        return {Basics().m_pFrameDlg, Basics().m_pSensDlg, Basics().m_pRcDlg, Basics().m_pAccDlg,
                Basics().m_pCompassDlg};
    }
    // Here pageIndex 0 is voltage, 1 the self-test and 2 the return page.
    std::vector<ui::Dialog*> AdvancedPages() {
        return {Advanced().m_pVoltageDlg, Advanced().m_pFcTestDlg, Advanced().m_pRtnDlg};
    }

    /// Exactly `shown` of pages is visible, at the work area of its menu.
    static void ExpectOnlyPage(const std::vector<ui::Dialog*>& pages, const ui::Dialog* shown) {
        // shown has to be one of pages. Otherwise the loop would only prove that all of them are
        // hidden.
        for (const ui::Dialog* page : pages)
            EXPECT_EQ(page->IsWindowVisible(), page == shown) << typeid(*page).name();
        // The work area leaves a 10 pixel margin in the 850 by 445 menu: 10 + 830 = 840 on the
        // right and 45 + 390 = 435 at the bottom.
        EXPECT_EQ(shown->GetWindowRect(), (ui::Rect{10, 45, 830, 390}));
    }

    /// The tab's enabled state and the one image it shows.
    static void ExpectTab(const ui::Dialog& menu, int id, bool enabled, unsigned image) {
        const auto* tab = menu.Item<CBmpButtonEx>(id);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_NE(tab, nullptr) << id;
        EXPECT_EQ(tab->IsWindowEnabled(), enabled) << "tab " << id;
        EXPECT_EQ(tab->LoadedBitmapId(0), image) << "tab " << id;
        // Unlike a navigation button at rest, a tab has no second image in either state.
        EXPECT_EQ(tab->LoadedBitmapId(1), 0u) << "tab " << id;
    }

    // The mark moves in steps of 85 pixels: 115, 200 and 285 are the first, second and third
    // place.
    static int MarkX(const ui::Dialog& menu) { return menu.GetDlgItem(kMark)->GetWindowRect().x; }

    CAssistantDlg dlg{gui_test::NoSerialPorts()};
};

// Frame, Sensitivity and Voltage are hidden, so each menu starts on its first visible tab, with
// the mark at 115.
TEST_F(MenusTest, AfterStart_BasicsShowsRcSetupAndAdvancedShowsTheSelfTest) {
    dlg.ShowBasicsPage();
    ExpectOnlyPage(BasicsPages(), Basics().m_pRcDlg);
    ExpectTab(Basics(), CBasicsDlg::kRcTab, false, 172);
    ExpectTab(Basics(), CBasicsDlg::kAccelTab, true, 175);
    ExpectTab(Basics(), CBasicsDlg::kCompassTab, true, 224);
    EXPECT_EQ(MarkX(Basics()), 115);
    EXPECT_FALSE(gui_test::Shown(Basics(), CBasicsDlg::kFrameTab));
    EXPECT_FALSE(gui_test::Shown(Basics(), CBasicsDlg::kSensitivityTab));

    dlg.ShowAdvancedPage();
    ExpectOnlyPage(AdvancedPages(), Advanced().m_pFcTestDlg);
    ExpectTab(Advanced(), CAdvDlg::kSelfTestTab, false, 186);
    ExpectTab(Advanced(), CAdvDlg::kReturnTab, true, 187);
    EXPECT_EQ(MarkX(Advanced()), 115);
    EXPECT_FALSE(gui_test::Shown(Advanced(), CAdvDlg::kVoltageTab));
    // RC setup is still the selected Basics page, but it must not count as visible now that its
    // menu is hidden.
    for (ui::Dialog* page : BasicsPages()) EXPECT_FALSE(page->IsWindowVisible());
}

// Each tab's action: the page it shows, the mark, and which other tabs it enables again.
struct TabCase {
    bool basics;
    int tab;
    int pageIndex;  // into BasicsPages() or AdvancedPages()
    int markX;
    // The tabs that must be enabled with their normal image afterwards. A tab missing here must
    // keep the state it had, which for Compass includes the Frame tab.
    std::vector<int> reset;
};

// A hidden tab shares its place with a visible one: Frame and RC both put the mark at 115,
// Sensitivity and Acceleration both at 200. The mark alone therefore does not identify the tab,
// and the page is checked as well.
TEST_F(MenusTest, EveryTabAction_ShowsItsPageMovesTheMarkAndResetsItsListedTabs) {
    const TabCase cases[] = {
        {true, CBasicsDlg::kFrameTab, 0, 115,
         {CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab,
          CBasicsDlg::kCompassTab}},
        {true, CBasicsDlg::kRcTab, 2, 115,
         {CBasicsDlg::kFrameTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab,
          CBasicsDlg::kCompassTab}},
        {true, CBasicsDlg::kSensitivityTab, 1, 200,
         {CBasicsDlg::kFrameTab, CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab,
          CBasicsDlg::kCompassTab}},
        {true, CBasicsDlg::kAccelTab, 3, 200,
         {CBasicsDlg::kFrameTab, CBasicsDlg::kRcTab, CBasicsDlg::kSensitivityTab,
          CBasicsDlg::kCompassTab}},
        {true, CBasicsDlg::kCompassTab, 4, 285,
         {CBasicsDlg::kRcTab, CBasicsDlg::kAccelTab, CBasicsDlg::kSensitivityTab}},
        {false, CAdvDlg::kVoltageTab, 0, 115, {CAdvDlg::kSelfTestTab, CAdvDlg::kReturnTab}},
        {false, CAdvDlg::kReturnTab, 2, 200, {CAdvDlg::kVoltageTab, CAdvDlg::kSelfTestTab}},
        {false, CAdvDlg::kSelfTestTab, 1, 115, {CAdvDlg::kVoltageTab, CAdvDlg::kReturnTab}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tab);
        // The cast gives both branches a common type, since neither menu class converts to the
        // other.
        ui::Dialog& menu = c.basics ? static_cast<ui::Dialog&>(Basics()) : Advanced();
        const auto pages = c.basics ? BasicsPages() : AdvancedPages();
        // The tables have five and three rows, so they are different array types; a span lets one
        // loop serve both.
        const std::span<const TabLook> looks(c.basics ? std::span<const TabLook>(kBasicsTabs)
                                                      : std::span<const TabLook>(kAdvancedTabs));
        c.basics ? dlg.ShowBasicsPage() : dlg.ShowAdvancedPage();
        // Start from every tab disabled and selected, so that each reset shows.
        for (const TabLook& look : looks) {
            menu.Item<CBmpButtonEx>(look.id)->EnableWindow(false);
            menu.Item<CBmpButtonEx>(look.id)->LoadBmps(look.selected, 0, 0, 0, 0, ui::kMagenta);
        }
        c.basics ? Basics().SelectTab(c.tab) : Advanced().SelectTab(c.tab);

        ExpectOnlyPage(pages, pages[c.pageIndex]);
        EXPECT_EQ(MarkX(menu), c.markX);
        for (const TabLook& look : looks) {
            // After Compass, for example, RC is listed and must be enabled with 171, while Frame
            // is not listed and must still be disabled with 170 as forced above. The selected
            // tab's own change shows in the tests that begin with it enabled.
            const bool reset = std::find(c.reset.begin(), c.reset.end(), look.id) != c.reset.end();
            ExpectTab(menu, look.id, reset, reset ? look.normal : look.selected);
        }
    }
}

// Here the Frame tab gets its selected state from a real selection instead of being forced into
// it, and Compass must still leave it alone.
TEST_F(MenusTest, CompassTab_LeavesTheFrameTabAsItWas) {
    dlg.ShowBasicsPage();
    Basics().SelectTab(CBasicsDlg::kFrameTab);
    Basics().SelectTab(CBasicsDlg::kCompassTab);
    ExpectTab(Basics(), CBasicsDlg::kFrameTab, false, 170);
    ExpectOnlyPage(BasicsPages(), Basics().m_pCompassDlg);
}

TEST_F(MenusTest, ClickedTabs_SelectTheirPagesAndTheSelectedTabTakesNoSecondClick) {
    dlg.ShowBasicsPage();
    ui::Control* accel = Basics().Item<ui::Control>(CBasicsDlg::kAccelTab);
    accel->Click();
    ExpectOnlyPage(BasicsPages(), Basics().m_pAccDlg);
    ExpectTab(Basics(), CBasicsDlg::kAccelTab, false, 176);
    ExpectTab(Basics(), CBasicsDlg::kRcTab, true, 171);

    // The tab is disabled by now, so this click must change nothing.
    accel->Click();
    ExpectOnlyPage(BasicsPages(), Basics().m_pAccDlg);

    dlg.ShowAdvancedPage();
    Advanced().Item<ui::Control>(CAdvDlg::kReturnTab)->Click();
    ExpectOnlyPage(AdvancedPages(), Advanced().m_pRtnDlg);
}

// Compass and Return are not the pages the menus start with, so a menu that went back to its first
// selection when shown again would fail here.
TEST_F(MenusTest, SwitchingMenus_KeepsEachMenusSelectedPage) {
    dlg.ShowBasicsPage();
    Basics().SelectTab(CBasicsDlg::kCompassTab);
    dlg.ShowAdvancedPage();
    Advanced().SelectTab(CAdvDlg::kReturnTab);
    dlg.ShowOverviewPage();
    dlg.ShowBasicsPage();
    ExpectOnlyPage(BasicsPages(), Basics().m_pCompassDlg);
    dlg.ShowAdvancedPage();
    ExpectOnlyPage(AdvancedPages(), Advanced().m_pRtnDlg);
}

TEST_F(MenusTest, Painting_DimGreyAroundTheWorkAreaWhiteTaskPagesAndMark) {
    dlg.ShowBasicsPage();
    // The strip is the Basics page's own: the Overview has white where the task page is.
    ASSERT_TRUE(gui_test::WaitUntil([&] {
        return gui_test::PaintedColour(Basics(), {600, 15}) == ui::kBlack;
    }));
    // Both points lie in the margin around the task page: 440 is below its bottom edge at 435, and
    // 845 is right of its edge at 840.
    EXPECT_EQ(gui_test::PaintedColour(Basics(), {4, 440}), ui::Color(105, 105, 105));
    EXPECT_EQ(gui_test::PaintedColour(Basics(), {845, 200}), ui::Color(105, 105, 105));
    EXPECT_EQ(gui_test::PaintedColour(Basics(), {600, 15}), ui::kBlack) << "tab strip";
    EXPECT_EQ(gui_test::PaintedColour(Basics(), {150, 40}), ui::kWhite) << "selection mark";
    EXPECT_EQ(gui_test::PaintedColour(Basics(), {119, 31}), ui::kWhite)
        << "the selected tab, disabled, joins the mark in its own colours";
    EXPECT_EQ(gui_test::PaintedColour(*Basics().m_pRcDlg, {400, 380}), ui::kWhite);

    dlg.ShowAdvancedPage();
    ASSERT_TRUE(gui_test::WaitUntil([&] {
        return gui_test::PaintedColour(*Advanced().m_pFcTestDlg, {400, 380}) == ui::kWhite;
    }));
    EXPECT_EQ(gui_test::PaintedColour(Advanced(), {4, 440}), ui::Color(105, 105, 105));
}

}  // namespace
