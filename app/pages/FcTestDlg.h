#pragma once
// The self-test page of the advanced menu: the live attitude, and one verdict per sensor
// (transmitter, accelerometer, barometer, compass, GPS) read from the controller's pre-arm
// texts. A click starts a test; the main window passes each pre-arm text to ApplyPreArmText
// while the page is visible, the controller's acknowledgement of the check to
// OnCheckAcknowledged, and writes the angles into kRollValue, kPitchValue and kYawValue. A sensor
// reads VerdictNormal only when the controller made no complaint about it, kept talking
// throughout the test and none of its frames was lost or spoiled meanwhile (a lost complaint
// would read as none); otherwise the open verdicts say why the check could not be read and what to do. A
// refusal of the check is shown as one; a controller that sends no acknowledgement at all gets
// its verdicts once the wait for one is over.
//
// Threads: window thread only.

#include <string>

#include "TaskPage.h"

class CFcTestDlg : public CTaskPage {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kExplanationPicture = 1172;
    static constexpr int kAttitudeGroup = 1173;
    static constexpr int kRollCaption = 1035;
    static constexpr int kPitchCaption = 1039;
    static constexpr int kYawCaption = 1040;
    static constexpr int kRollValue = 1177;
    static constexpr int kPitchValue = 1178;
    static constexpr int kYawValue = 1179;
    static constexpr int kVerdictGroup = 1174;
    static constexpr int kVerdictTitle = 1180;        ///< hidden
    static constexpr int kRcCaption = 1031;
    static constexpr int kRcVerdict = 1181;
    static constexpr int kAccelCaption = 1182;
    static constexpr int kAccelVerdict = 1183;
    static constexpr int kBaroCaption = 1184;
    static constexpr int kBaroVerdict = 1185;
    static constexpr int kCompassCaption = 1186;
    static constexpr int kCompassVerdict = 1187;
    static constexpr int kGpsCaption = 1138;
    static constexpr int kGpsVerdict = 1188;
    static constexpr int kResultGroup = 1175;         ///< hidden
    static constexpr int kResultLabel = 1189;
    static constexpr int kStartButton = 1176;

    /// A hidden child of the advanced menu, which owns it.
    CFcTestDlg(ui::Dialog* menu, IRequestSink* requests);

    /// One severity-3 text of the controller: every known complaint it contains turns its
    /// sensor's verdict red, later rows of the table overwriting earlier ones; then, when the
    /// mode switch (channel 5) is not high, compass and GPS ask for P mode, whatever the text.
    void ApplyPreArmText(const std::string& text, bool modeChannelHigh);

    /// The verdict labels: transmitter, accelerometer, barometer, compass, GPS.
    static constexpr int kVerdictIds[] = {1181, 1183, 1185, 1187, 1188};

    /// The page's one timer, a tick a second while a test waits: for the controller's
    /// acknowledgement (at most kAnswerWaitTicks, after which the complaints that came are all
    /// there are), then for its complaints (kSettleTicks).
    static constexpr unsigned kTestTimer = 1;
    static constexpr int kAnswerWaitTicks = 5;
    static constexpr int kSettleTicks = 2;

    /// The controller acknowledged the check: accepted, the complaints have kSettleTicks to come
    /// before the verdicts are given; refused, the test did not run. Ignored while no test waits
    /// for it.
    void OnCheckAcknowledged(bool accepted);

    /// Whether the controller's frames came through whole during the test; the main window sets
    /// it when the page sends WM_REQ_JUDGE_SELF_TEST_LINK.
    enum class LinkVerdict { Clean, Lossy, Silent };
    LinkVerdict m_linkVerdict = LinkVerdict::Silent;
    /// The link is gone (lost or closed), or was never there: a test still waiting ends, its
    /// open verdicts saying so in red. Does nothing while no test waits.
    void Interrupt(const std::string& why);

    void OnTimer(unsigned id) override;

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CFcTestDlg> kCommands;

    /// A click starts a test: every verdict reads VerdictTesting until the controller has answered.
    void OnStartTest();
    void SetVerdict(int id, const std::string& text);
    /// Every verdict still waiting for the controller gets text in colour; the test ends.
    void FinishOpenVerdicts(const std::string& text, ui::Color colour);
    /// The wait is over: the open verdicts read VerdictNormal if the link was clean, else why not.
    void GiveVerdicts();

    enum class TestState { Idle, AwaitingAnswer, Settling };
    TestState m_state = TestState::Idle;
    int m_nTicks = 0;  ///< ticks of kTestTimer in the present state
};
