// The main window's routing of status texts by severity and content, with the controller's
// text placed in the bridge as the receive path leaves it: which page operation runs, on a
// shown or hidden page, and the main window's buttons after a result.

#include <gtest/gtest.h>

#include <string>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ColorStaticST.h"
#include "CompassDlg.h"
#include "FcTestDlg.h"
#include "GuiTestSupport.h"
#include "MavLinkBridge.h"
#include "MessageCatalogue.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WideText.h"

namespace {

// Each case plants a text in the bridge, delivers it as a window message and then reads the
// outcome from the pages: picture number, step counter, result label, verdicts and button states.
// Severity 5 drives the accelerometer page; severity 3 drives the self-test while it is shown, and
// the compass page whether shown or not. The buttons listed here are checked as a group, because a
// calibration result has to make all of them usable again. One window serves a whole case, so what
// one text leaves behind is the starting state of the next.
constexpr int kMainButtons[] = {CAssistantDlg::kConnectButton, CAssistantDlg::kOverviewButton,
    CAssistantDlg::kBasicsButton,
                                 CAssistantDlg::kAdvancedButton, CAssistantDlg::kWriteButton};

class StatusTextRouting : public ::testing::Test {
protected:
    // The start-up connection attempt is waited out so that it cannot finish in the middle of a
    // case and change what the case has set. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        dlg.Create();
        ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
        ASSERT_TRUE(gui_test::WaitForStartUpAttempt(dlg));
    }

    // The message carries no arguments, so severity and text must be in the bridge before it is
    // sent. On the window's own thread the send is a direct call, so the routing is complete on
    // return and callers can check at once.
    void Receive(int severity, const std::wstring& text) {
        dlg.m_pBridge->m_StatusSeverity = severity;
        dlg.m_pBridge->m_StatusText = text;
        dlg.SendMessage(WM_FC_STATUSTEXT);
    }

    CAccSetupDlg& Accel() { return *dlg.m_pBasicsDlg->m_pAccDlg; }
    CCompassDlg& Compass() { return *dlg.m_pBasicsDlg->m_pCompassDlg; }
    CFcTestDlg& SelfTest() { return *dlg.m_pAdvDlg->m_pFcTestDlg; }
    unsigned AccelPicture() { return Accel().Item<ui::Picture>(CAccSetupDlg::kPositionPicture)->GetBitmapId(); }
    unsigned CompassPicture() {
        return Compass().Item<ui::Picture>(CCompassDlg::kPositionPicture)->GetBitmapId();
    }
    std::string AccelResult() { return std::string(Accel().GetDlgItemText(CAccSetupDlg::kResultLabel)); }

    void ShowAccelPage() {
        dlg.ShowBasicsPage();
        dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    }

    // Declared before the window, so it is constructed first and destroyed last: the scripted
    // boxes are in place for the window's whole life.
    gui_test::ScriptedMessageBoxes boxes;
    CAssistantDlg dlg{gui_test::NoSerialPorts()};
};

TEST_F(StatusTextRouting, CalibrationSeverity_PromptsOnlyTheShownPageAndResultsResetItAnyway) {
    // An empty result stands for two expectations: the label stays empty, and the main buttons
    // stay disabled.
    struct Case {
        const wchar_t* text;
        unsigned picture;  // on the shown accelerometer page
        int step;
        std::string result;
    };
    // Some rows hold two keywords to fix which one wins: LEFT beats BACK (212), a "Place" prompt
    // beats "Calibration FAILED" (207, step 1), and "successful" beats "FAILED".
    const Case cases[] = {
        {L"Place vehicle nose UP and press any key.", 210, 1, {}},
        {L"Place vehicle on its LEFT side, then BACK", 212, 1, {}},
        {L"Place vehicle level: Calibration FAILED", 207, 1, {}},  // a prompt, nothing else
        {L"Calibration successful", 218, 0, texts::Text(texts::TextId::AccelSucceeded)},
        {L"Calibration FAILED", 218, 0, texts::Text(texts::TextId::AccelFailed)},
        {L"Calibration successful, FAILED", 218, 0, texts::Text(texts::TextId::AccelSucceeded)},
        {L"calibration successful", 218, 0, {}},  // case-sensitive: not a result
        {L"Calibrating", 218, 0, {}},
    };
    ShowAccelPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(wide_text::ToUtf8(c.text));
        // Puts the page back to picture 218 and step 0, so that a step of 1 comes from this row
        // alone. The label is cleared afterwards, so a text found there was written by the row.
        Accel().OnCalibrationResult(true);
        Accel().SetDlgItemText(CAccSetupDlg::kResultLabel, std::string());
        // Disabled beforehand, so a button found enabled after the text was enabled by it.
        for (const int id : kMainButtons) dlg.GetDlgItem(id)->EnableWindow(false);
        Receive(5, c.text);
        EXPECT_EQ(AccelPicture(), c.picture);
        EXPECT_EQ(Accel().m_nStep, c.step);
        EXPECT_EQ(AccelResult(), c.result);
        for (const int id : kMainButtons)
            EXPECT_EQ(gui_test::Enabled(dlg, id), !c.result.empty()) << id;
    }
    // The last two rows are no results and leave the buttons disabled.
    for (const int id : kMainButtons) dlg.GetDlgItem(id)->EnableWindow(true);

    // Hidden: a prompt changes nothing, not even the counter; a result still resets the page.
    dlg.ShowOverviewPage();
    Receive(5, L"Place vehicle level and press any key.");
    EXPECT_EQ(AccelPicture(), 218u);
    EXPECT_EQ(Accel().m_nStep, 0);
    // Begins a six-face run on the hidden page, so the failure that follows has a job to end: its
    // timer must be gone and the single-face button usable.
    Accel().OnCommand(CAccSetupDlg::kSixFaceButton);
    Receive(5, L"Calibration FAILED");
    EXPECT_EQ(AccelResult(), texts::Text(texts::TextId::AccelFailed));
    EXPECT_FALSE(Accel().HasTimer(CAccSetupDlg::kSixFaceTimer));
    EXPECT_TRUE(gui_test::Enabled(Accel(), CAccSetupDlg::kSingleFaceButton));
}

TEST_F(StatusTextRouting, PreArmSeverity_GoesToTheShownSelfTestThenAlwaysToTheCompassPage) {
    dlg.ShowAdvancedPage();
    ASSERT_TRUE(SelfTest().IsWindowVisible());
    dlg.m_bModeChannelHigh = true;
    Receive(3, L"PreArm: RC not calibrated");
    EXPECT_EQ(SelfTest().GetDlgItemText(CFcTestDlg::kRcVerdict),
              texts::Text(texts::TextId::VerdictNeedsCalibration));
    Receive(3, L"compass-doing-xy");
    EXPECT_EQ(CompassPicture(), 227u) << "the hidden compass page still follows";

    dlg.ShowBasicsPage();
    Receive(3, L"PreArm: INS not calibrated");
    EXPECT_EQ(SelfTest().GetDlgItemText(CFcTestDlg::kAccelVerdict),
              std::string(texts::Text(texts::TextId::VerdictNormal)))
        << "hidden: not applied";
    // With both words in one text the finished state wins: picture 229, not the 227 of
    // "compass-doing-xy".
    Receive(3, L"compass-doing-xy compass-done-good");
    EXPECT_EQ(CompassPicture(), 229u);
    EXPECT_EQ(Compass().GetDlgItemText(CCompassDlg::kResultLabel),
              texts::Text(texts::TextId::CompassGood));

    // Other severities reach no page.
    for (const int severity : {0, 2, 4, 6}) {
        // One text with a keyword for each page, so a severity routed by mistake could show on the
        // compass page as a picture other than 229.
        Receive(severity, L"compass-doing-z PreArm: Baro not healthy Place level");
        EXPECT_EQ(CompassPicture(), 229u) << severity;
        EXPECT_EQ(AccelPicture(), 218u) << severity;
    }
    EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
