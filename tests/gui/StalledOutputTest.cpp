// A controller whose output stalls (it takes every byte the window sends but sends nothing back,
// as a frozen board or a serial link out of range does) during each job the window runs: no
// limits recorded from the stale sticks written, no success and no normal verdict without an
// answer, and every button usable again once the link watch has noticed.

#include <gtest/gtest.h>

#include <vector>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "ColorStaticST.h"
#include "CompassDlg.h"
#include "FcTestDlg.h"
#include "SimulatedControllerWindow.h"
#include "Texts.h"

namespace {

constexpr int kRcCalibrate = CRCSetupDlg::kCalibrationButton;
constexpr int kSelfTestStart = CFcTestDlg::kStartButton;
constexpr int kSelfTestVerdicts[] = {CFcTestDlg::kRcVerdict, CFcTestDlg::kAccelVerdict,
    CFcTestDlg::kBaroVerdict,
                                      CFcTestDlg::kCompassVerdict, CFcTestDlg::kGpsVerdict};
constexpr int kLevelStart = CAccSetupDlg::kSingleFaceButton;
constexpr int kCompassTwoFace = CCompassDlg::kTwoFaceButton;
constexpr int kResult = CAccSetupDlg::kResultLabel;

using StalledOutput = gui_test::SimulatedControllerWindow;

TEST_F(StalledOutput, EveryJobEndsWithoutAStaleWriteOrAVerdict_AndItsButtonsUsable) {
    gui_test::ScriptedMessageBoxes boxes;
    dlg->ShowBasicsPage();
    ClickCalibrate();
    ASSERT_TRUE(SwingSticks());

    ASSERT_TRUE(sim.StallOutput(true));
    ASSERT_TRUE(sim.Sync());
    const std::uint64_t stalledFrom = sim.Recorder().Total();
    // Jobs started now reach the controller, whose answers never come.
    CFcTestDlg& selfTest = *dlg->m_pAdvDlg->m_pFcTestDlg;
    CAccSetupDlg& accel = *dlg->m_pBasicsDlg->m_pAccDlg;
    CCompassDlg& compass = *dlg->m_pBasicsDlg->m_pCompassDlg;
    selfTest.OnCommand(kSelfTestStart);
    accel.OnCommand(kLevelStart);
    while (accel.HasTimer(CAccSetupDlg::kSingleFaceTimer)) accel.OnTimer(CAccSetupDlg::kSingleFaceTimer);
    compass.OnCommand(kCompassTwoFace);

    // The user ends the stick calibration before the window calls the controller silent: what
    // the page recorded is more than a second old, and none of it goes to the controller.
    gui_test::Pause(CAssistantDlg::kFreshMs + 200);
    ASSERT_FALSE(dlg->m_bSilent);
    const std::size_t boxesBefore = boxes.texts.size();
    ClickCalibrate();
    ASSERT_GT(boxes.texts.size(), boxesBefore);
    EXPECT_EQ(boxes.texts.back(), std::string(texts::Text(texts::TextId::RcNotAnswering)));
    EXPECT_EQ(RcPage()->GetDlgItemText(kRcCalibrate), texts::Text(texts::TextId::RcCalibrate));
    ASSERT_TRUE(sim.Sync());
    for (const gui_test::RecordedParamSet& set : ParamSets(stalledFrom))
        EXPECT_NE(set.name.rfind("RC", 0), 0u) << set << ": nothing written from the stale sticks";

    // The link watch (its timer stepped here, as the fixture stops it) notices after its 3 s;
    // every running job ends, saying so.
    const auto watch = [&] {
        dlg->OnTimer(CAssistantDlg::kLinkWatchTimer);
        return true;
    };
    ASSERT_TRUE(gui_test::WaitUntil([&] { return watch() && dlg->m_bSilent; }));
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel),
              texts::Text(texts::TextId::NoResponse));
    for (const int id : kSelfTestVerdicts)
        EXPECT_NE(selfTest.GetDlgItemText(id),
                  std::string(texts::Text(texts::TextId::VerdictNormal)))
            << id;
    EXPECT_TRUE(gui_test::Enabled(selfTest, kSelfTestStart));
    for (ui::Dialog* page : std::vector<ui::Dialog*>{&accel, &compass}) {
        EXPECT_EQ(page->GetDlgItemText(kResult),
                  texts::Text(texts::TextId::CalibrationInterruptedSilent));
        EXPECT_EQ(page->Item<CColorStaticST>(kResult)->GetBkColor(), ui::kRed);
    }
    EXPECT_TRUE(gui_test::Enabled(accel, kLevelStart));
    EXPECT_TRUE(gui_test::Enabled(compass, kCompassTwoFace));

    // Output released: connected again.
    ASSERT_TRUE(sim.StallOutput(false));
    EXPECT_TRUE(gui_test::WaitUntil(
        [&] {
            return watch() && dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel) ==
                   texts::Text(texts::TextId::Connected);
        }));
}

}  // namespace
