// The main window on real widgets and real clicks: its start-up state, page switching, window
// buttons, dragging, its message table and the handlers that need no page.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ColorStaticST.h"
#include "FrameBuilder.h"
#include "GuiTestSupport.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "MavlinkParser.h"
#include "MessageCatalogue.h"
#include "OverviewDlg.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

using gui_test::WaitUntil;
using testing_support::BuildFrame;
using testing_support::Payload;

// Builds the whole main window, acts on it through its controls, and reads the result back from
// labels, bitmap ids, page visibility and public members. The fixture creates a window without
// serial ports, shows it and waits for the start-up attempt, so its tests begin in the
// disconnected state. Button checks go through Images, which returns the three image slots of a
// button, or an empty vector when the id is no CBmpButtonEx. Reader takes the part of the serial
// thread: it parses frames into the bridge first and sends the notification second, because the
// handler fetches the value from the bridge.
std::vector<unsigned> Images(const CAssistantDlg& dlg, int id) {
    const auto* button = dlg.Item<CBmpButtonEx>(id);
    if (button == nullptr) return {};
    return {button->LoadedBitmapId(0), button->LoadedBitmapId(1), button->LoadedBitmapId(2)};
}

// Row i belongs to button kNavIds[i], so both arrays must keep the same order. The third id of a
// row is also the image the tests expect alone in slot 0 once that button is selected: 145 for
// Overview, 148 for Basics, 151 for Advanced, 154 for Tool and 156 for Info.
const std::vector<unsigned> kRestImages[] = {
    {143, 144, 145}, {146, 147, 148}, {149, 150, 151}, {152, 153, 154}, {155, 0, 156}};
// ExpectNavImages loops over a literal 5, the length of this array and of kRestImages. A new
// button needs all three changed together.
constexpr int kNavIds[] = {CAssistantDlg::kOverviewButton, CAssistantDlg::kBasicsButton,
                            CAssistantDlg::kAdvancedButton, CAssistantDlg::kToolButton,
                                CAssistantDlg::kInfoButton};


class MainWindowTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a window that
    // did not appear. The wait comes last so that the labels are read after the start-up attempt
    // has ended.
    void SetUp() override {
        dlg.Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(dlg));
    }

    // The result of Item is used unchecked, so id must name a control that exists in the window.
    void Click(int id) { dlg.Item<ui::Control>(id)->Click(); }

    // Index 0 is Overview, 1 Basics and 2 Advanced. The index is not checked. The array is rebuilt
    // on each call because the pointers belong to this fixture's window.
    ui::Dialog* Page(int index) const {
        ui::Dialog* pages[] = {dlg.m_pOverviewDlg, dlg.m_pBasicsDlg, dlg.m_pAdvDlg};
        return pages[index];
    }

    /// Only the page of index is visible, at the content area.
    void ExpectShownPage(int index) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Page(i)->IsWindowVisible(),
             i == index) << "page " << i;
        // The page is as wide as the window. It ends at 120 + 445 = 565, which leaves 35 pixels of
        // the 600 for the status strip below it.
        EXPECT_EQ(Page(index)->GetWindowRect(), (ui::Rect{0, 120, 850, 445}));
    }

    /// Every navigation button has its rest set except `selected`, which shows `image` alone.
    void ExpectNavImages(int selected, unsigned image) {
        for (int i = 0; i < 5; ++i) {
            // With selected = kBasicsButton and image = 148, button 1 must read {148, 0, 0} and
            // the other four must read their rows of kRestImages.
            const auto expected = kNavIds[i] == selected ? std::vector<unsigned>{image, 0,
                0} : kRestImages[i];
            EXPECT_EQ(Images(dlg, kNavIds[i]), expected) << "button " << kNavIds[i];
        }
    }

    // gtest makes a new fixture object for each test, so every test has its own window and needs
    // no clean-up for the next one.
    CAssistantDlg dlg{gui_test::NoSerialPorts()};
};

// Reads the window as SetUp leaves it, then calls ShowConnectedState directly to check the other
// look without a controller. The bridge and the serial object must exist even though no link came
// up.
TEST_F(MainWindowTest, AfterStartWithoutLink_ShowsDisconnectedStateAndTheOverview) {
    EXPECT_EQ(dlg.GetWindowTitle(), std::string("Orvel"));
    EXPECT_EQ(dlg.GetWindowRect().width, 850);
    EXPECT_EQ(dlg.GetWindowRect().height, 600);
    EXPECT_FALSE(gui_test::UserCanResize(dlg));
    EXPECT_FALSE(gui_test::HasSystemFrame(dlg));

    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::Disconnected));
    EXPECT_EQ(dlg.m_stLinkState->GetTextColor(), ui::Color(255, 99, 71));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kLinkLamp)[0], 157u);
    EXPECT_EQ(Images(dlg, CAssistantDlg::kConnectButton)[0], 142u);
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel), std::string());
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kLinkCaption),
              texts::Text(texts::TextId::LinkCaption));
    EXPECT_EQ(dlg.m_stStatusBar->GetBkColor(), ui::kBlack);
    EXPECT_EQ(Images(dlg, CAssistantDlg::kStatusLamp), (std::vector<unsigned>{159, 0, 0}));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kMinimizeButton), (std::vector<unsigned>{137, 138, 0}));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kCloseButton), (std::vector<unsigned>{139, 141, 0}));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kWriteButton), (std::vector<unsigned>{194, 195, 0}));
    EXPECT_EQ(dlg.Item<ui::Picture>(CAssistantDlg::kBannerPicture)->GetBitmapId(), 133u);
    EXPECT_EQ(dlg.Item<ui::Picture>(CAssistantDlg::kLogoPicture)->GetBitmapId(), 134u);
    EXPECT_TRUE(!dlg.m_btnTool->IsWindowVisible());
    EXPECT_TRUE(!dlg.m_btnInfo->IsWindowVisible());

    ExpectShownPage(0);
    // This also covers Tool and Info: they are hidden, but must already hold their rest images.
    ExpectNavImages(CAssistantDlg::kOverviewButton, 145);

    EXPECT_NE(dlg.m_pBridge, nullptr);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(dlg.m_pSerial, nullptr);
    EXPECT_FALSE(dlg.m_pSerial->IsConnected());
    EXPECT_FALSE(dlg.m_bConnected);
    // Start values that stay until a parameter report replaces them. The multiplier begins at the
    // neutral 1.0.
    EXPECT_EQ(dlg.m_nShape, 1);
    EXPECT_EQ(dlg.m_nFrame, 0);
    EXPECT_EQ(dlg.m_dBattVoltMult, 1.0);

    dlg.ShowConnectedState();
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::Connected));
    EXPECT_EQ(dlg.m_stLinkState->GetTextColor(), ui::Color(127, 255, 0));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kLinkLamp)[0], 158u);
    EXPECT_EQ(Images(dlg, CAssistantDlg::kConnectButton)[0], 160u);
}

TEST_F(MainWindowTest, NavigationClick_SelectsItsButtonAndShowsOnlyItsPage) {
    struct Case {
        int button;
        unsigned selected;
        int page;
    };
    // Advanced and Overview are each listed twice in a row: a click on the button that is already
    // selected must leave the same images and the same page.
    for (const Case c :
         {Case{CAssistantDlg::kBasicsButton, 148, 1}, Case{CAssistantDlg::kAdvancedButton, 151, 2},
          Case{CAssistantDlg::kAdvancedButton, 151, 2},
          Case{CAssistantDlg::kOverviewButton, 145, 0},
          Case{CAssistantDlg::kOverviewButton, 145, 0}}) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        ExpectNavImages(c.button, c.selected);
        ExpectShownPage(c.page);
    }
}

// Tool and Info have no page. Their click changes their own image only, so Basics, Tool and Info
// can all show their selected image at once while the Basics page stays in place.
TEST_F(MainWindowTest, ToolAndInfo_ChangeOnlyTheirOwnButton) {
    // Both buttons are hidden after the start, so they are shown before they are clicked.
    dlg.m_btnTool->ShowWindow(true);
    dlg.m_btnInfo->ShowWindow(true);
    Click(CAssistantDlg::kBasicsButton);
    Click(CAssistantDlg::kToolButton);
    EXPECT_EQ(Images(dlg, CAssistantDlg::kToolButton), (std::vector<unsigned>{154, 0, 0}));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kBasicsButton), (std::vector<unsigned>{148, 0, 0}));
    Click(CAssistantDlg::kInfoButton);
    EXPECT_EQ(Images(dlg, CAssistantDlg::kInfoButton), (std::vector<unsigned>{156, 0, 0}));
    EXPECT_EQ(Images(dlg, CAssistantDlg::kToolButton), (std::vector<unsigned>{154, 0, 0}));
    ExpectShownPage(1);

    // A button with a page puts all the others back to rest, including the Tool and Info images
    // left over from the clicks above.
    Click(CAssistantDlg::kAdvancedButton);
    ExpectNavImages(CAssistantDlg::kAdvancedButton, 151);
}

TEST_F(MainWindowTest, MinimiseButton_MinimisesTheWindow) {
    Click(CAssistantDlg::kMinimizeButton);
    EXPECT_TRUE(gui_test::IsMinimized(dlg));
}

TEST_F(MainWindowTest, PressOnAFreeSpot_DragsTheWindow) {
    struct Case {
        const char* where;
        gui_test::Point press;
        bool moves;
    };
    for (const Case c :
         {Case{"banner", {600, 20}, true}, Case{"logo", {60, 18}, true},
          Case{"status strip", {400, 590}, true}, Case{"link state", {200, 580}, true},
          Case{"link lamp", {26, 581}, false}, Case{"page", {400, 300}, false}}) {
        SCOPED_TRACE(c.where);
        // Only the difference is compared, because the window keeps its place between cases. After
        // the four moving cases it stands 4 * 30 = 120 pixels further right and 160 further down
        // than at the start.
        const ui::Rect before = dlg.GetWindowRect();
        gui_test::DragWindow(dlg, c.press, 30, 40);
        const ui::Rect after = dlg.GetWindowRect();
        EXPECT_EQ(after.x - before.x, c.moves ? 30 : 0);
        EXPECT_EQ(after.y - before.y, c.moves ? 40 : 0);
    }
}

// Needs no fixture, since DoModal runs the window itself. Both ways of closing must end in IDOK.
TEST(MainWindowClose, CloseButtonAndEnter_EndTheModalRunWithAccept) {
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "X");
        CAssistantDlg dlg(gui_test::NoSerialPorts());
        // DoModal returns only when the dialog ends, so the closing action has to be queued before
        // the call and is carried out while the modal loop runs.
        dlg.PostCall([&] {
            if (byEnter) {
                gui_test::PressEnter(dlg);
            } else {
                dlg.Item<ui::Control>(CAssistantDlg::kCloseButton)->Click();
            }
        });
        EXPECT_EQ(dlg.DoModal(), ui::IDOK);
        EXPECT_FALSE(gui_test::IsOnScreen(dlg));
    }
}

// The comparison works in both directions: an id with a name must be routed, and an id without one
// must not be.
TEST_F(MainWindowTest, MessageTable_RoutesExactlyTheCatalogue) {
    for (unsigned id = 10000; id <= 10120; ++id)
        EXPECT_EQ(dlg.RoutesMessage(id), MessageName(id) != nullptr) << id;
    // These fixed ids keep the loop from passing on an empty catalogue. 10000 and 10090 must stay
    // unrouted, while 10050 and 10110 must have names and so, by the loop, a route.
    EXPECT_FALSE(dlg.RoutesMessage(10000));
    EXPECT_FALSE(dlg.RoutesMessage(10090));
    EXPECT_STREQ(MessageName(10050), "WM_REQ_WRITE_RTL_ALT");
    EXPECT_STREQ(MessageName(10110), "WM_REQ_JUDGE_SELF_TEST_LINK");
}

// The receive path as the serial reader runs it: bytes through the parser into the bridge, then
// the notification of the decoded kind, all on a thread of its own.
class Reader {
public:
    explicit Reader(CAssistantDlg& dlg) : dlg_(dlg) {}

    // The name fills the 16 bytes from offset 8, so the type byte follows at 8 + 16 = 24. The
    // notification is not derived from the name; the caller must pass the one that matches it.
    void ParamValue(const char* name, float value, unsigned notification) {
        Feed(BuildFrame({MAVLINK_MSG_ID_PARAM_VALUE, Payload(MAVLINK_MSG_LEN_PARAM_VALUE)
                                                         .Put<float>(0, value)
                                                         .Put<std::uint16_t>(4, 40)
                                                         .PutText(8, name, 16)
                                                         .Put<std::uint8_t>(24, 9)}),
             notification);
    }

    void SysStatus(std::uint16_t millivolts) {
        Feed(BuildFrame({MAVLINK_MSG_ID_SYS_STATUS,
                         Payload(MAVLINK_MSG_LEN_SYS_STATUS).Put<std::uint16_t>(14, millivolts)}),
             WM_FC_SYS_STATUS);
    }

private:
    // Returns only after the thread has been joined, so the locals captured by reference outlive
    // it.
    void Feed(const std::vector<std::uint8_t>& bytes, unsigned notification) {
        std::atomic<bool> done{false};
        std::thread reader([&] {
            INotificationTarget& target = dlg_;
            for (std::uint8_t byte : bytes) {
                // Both structures are new for each byte, so the parser has to keep a partly
                // received frame itself. msg is complete only when the call returns 1.
                __mavlink_message msg{};
                MavlinkParseStatus status{};
                if (ParseMavlinkByte(byte, &msg, &status) == 1) {
                    // The message is stored before the notification goes out, because the
                    // notification carries just an id and its handler reads the value from the
                    // bridge.
                    dlg_.m_pBridge->HandleMessage(&msg);
                    target.SendNotification(notification);
                }
            }
            done = true;
        });
        // A join blocks this thread, which is also the window's thread. It is therefore called
        // only once done is set and the reader has nothing left to send.
        WaitUntil([&] { return done.load(); });
        reader.join();
    }

    CAssistantDlg& dlg_;
};

// The label joins two numbers that arrive separately, so each report must keep the other half. The
// vendor number is shown divided by 100: 123 becomes 1.23.
TEST_F(MainWindowTest, VersionNotifications_WriteTheFirmwareVersionText) {
    Reader reader(dlg);
    reader.ParamValue("FWVERSION", 7, WM_FC_FWVERSION);
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Format(texts::TextId::FirmwareVersion, 0.00, 7));
    reader.ParamValue("KAVOVERSION", 123, WM_FC_VENDOR_VERSION);
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Format(texts::TextId::FirmwareVersion, 1.23, 7));
    reader.ParamValue("FWVERSION", 5, WM_FC_FWVERSION);
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Format(texts::TextId::FirmwareVersion, 1.23, 5));
    EXPECT_EQ(dlg.m_nVendorVersion, 123);
    EXPECT_EQ(dlg.m_nFwVersion, 5);

    // Out-of-range reports are cut to int32 and NaN counts as 0, not undefined behaviour.
    reader.ParamValue("FWVERSION", std::numeric_limits<float>::quiet_NaN(), WM_FC_FWVERSION);
    EXPECT_EQ(dlg.m_nFwVersion, 0);
    reader.ParamValue("KAVOVERSION", -1e30f, WM_FC_VENDOR_VERSION);
    EXPECT_EQ(dlg.m_nVendorVersion, std::numeric_limits<std::int32_t>::min());
    // The smallest int32, -2147483648, divided by 100 gives -21474836.48. The 0 comes from the NaN
    // reported before it.
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Format(texts::TextId::FirmwareVersion, -21474836.48, 0));
}

TEST_F(MainWindowTest, MirrorNotifications_KeepBatteryMultiplierAndVoltage) {
    Reader reader(dlg);
    reader.ParamValue("BATT_VOLT_MULT", 10.25f, WM_FC_BATT_VOLT_MULT);
    // 10.25 is exact in binary, so plain equality holds. The voltage below is converted from 11500
    // mV and gets a tolerance; the multiplier must not be applied to it.
    EXPECT_EQ(dlg.m_dBattVoltMult, 10.25);
    reader.SysStatus(11500);
    EXPECT_NEAR(dlg.m_dBatteryVoltage, 11.5, 1e-6);
}

TEST_F(MainWindowTest, RcOffNotice_ShowsItsBoxWhileNotificationsKeepArriving) {
    gui_test::ScriptedMessageBoxes boxes;
    std::atomic<bool> readerDone{false};
    // The box stays open until the reader has finished, so the notification has to be handled
    // while the box is up.
    boxes.KeepOpen([&] { return readerDone.load(); });
    std::thread reader([&] {
        // A firmware version reported while the box is open still reaches the status bar.
        dlg.m_pBridge->m_ParamValue = CVariant(42.0f);
        static_cast<INotificationTarget&>(dlg).SendNotification(WM_FC_FWVERSION);
        readerDone = true;
    });
    // Runs on the window thread and comes back only after the box has closed.
    dlg.SendMessage(WM_REQ_RC_OFF_NOTICE);
    reader.join();
    EXPECT_TRUE(boxes.conditionHeld);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{std::string("RC OFF")}));
    EXPECT_EQ(dlg.GetDlgItemText(CAssistantDlg::kFirmwareVersionLabel),
              texts::Format(texts::TextId::FirmwareVersion, 0.00, 42));
}

}  // namespace
