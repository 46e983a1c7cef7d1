// Screenshots of the pages with live data from the simulated controller, for looking at them: the
// main window connected to the controller on a pseudo-terminal, each page driven into a state a
// user meets, captured from the screen. Run on an X server (xvfb-run -a); writes overview.png,
// rc-setup.png, advanced.png, accelerometer.png, compass.png, self-test.png, frame.png,
// self-test-no-answer.png, self-test-lossy.png, sensitivity.png, voltage.png, return.png,
// return-written.png, return-unconfirmed.png, return-hidden-groups.png, rc-calibrated.png,
// accelerometer-interrupted.png, port-list.png (the box of the serial ports), and the boxes
// return-refused-box.png, rc-summary-box.png, rc-unconfirmed-box.png and rc-range-box.png (the
// window with the box over it).
// Usage: orvel_page_shots OUTPUT_DIRECTORY [zh|en]  (the window in Chinese unless en is given)

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <map>
#include <cstdio>
#include <string>
#include <vector>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "CompassDlg.h"
#include "Control.h"
#include "FcTestDlg.h"
#include "Language.h"
#include "MessageBox.h"
#include "OverviewDlg.h"
#include "PortListDlg.h"
#include "QtApplication.h"
#include "QtWindow.h"
#include "RCSetupDlg.h"
#include "RtnDlg.h"
#include "VoltageDlg.h"
#include "SimulatedController.h"
#include "WindowTesting.h"
#include "Texts.h"

namespace {

constexpr int kDeadlineMs = 10000;

bool WaitUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kDeadlineMs);
}

// What the X server shows of the window, after everything pending has been drawn.
bool Capture(CAssistantDlg& dlg, const QDir& out, const char* name) {
    QTest::qWait(300);
    const QImage shot = dlg.Native().screen()->grabWindow(dlg.Native().winId()).toImage();
    const QString path = out.filePath(QString::fromUtf8(name));
    if (shot.isNull() || !shot.save(path)) return false;
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

// While alive, the platform's own message boxes open as they do for a user; each one is closed
// once drawn, and those whose text starts with a key of wanted are captured first, with the
// window behind them, into the file the key names.
// How a box's text of id begins, in the language of the run: up to its first value.
QString Opening(texts::TextId id) {
    const std::string text = texts::Text(id);
    return QString::fromStdString(text.substr(0, text.find('%')));
}

class BoxCapture {
public:
    BoxCapture(CAssistantDlg& dlg, const QDir& out, std::map<QString, const char*> wanted)
        : dlg_(dlg), out_(out), wanted_(std::move(wanted)),
               previous_(ui::SetMessageBoxPresenter({})) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(300);
    }
    ~BoxCapture() { ui::SetMessageBoxPresenter(previous_); }
    bool ok = true;
    int captured = 0;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // Taken at the next look after the box is first seen: the window behind it may still
        // have a paint waiting when the box has just come (its handler's last changes).
        if (box != seen_) {
            seen_ = box;
            return;
        }
        for (const auto& [prefix, name] : wanted_) {
            if (!box->text().startsWith(prefix)) continue;
            const QRect area = dlg_.Native().frameGeometry().united(box->frameGeometry());
            const QImage shot =
                dlg_.Native().screen()->grabWindow(0, area.x(), area.y(), area.width(),
                            area.height()).toImage();
            const QString path = out_.filePath(QString::fromUtf8(name));
            if (shot.isNull() || !shot.save(path)) ok = false;
            else std::printf("%s\n", path.toLocal8Bit().constData()), ++captured;
        }
        box->accept();
    }

    CAssistantDlg& dlg_;
    const QDir& out_;
    std::map<QString, const char*> wanted_;
    ui::MessageBoxPresenter previous_;
    QPointer<QMessageBox> seen_;
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
    // The window's language: Chinese unless asked, whatever the machine's locale.
    const std::string language = argc == 3 ? argv[2] : "zh";
    if ((argc != 2 && argc != 3) || (language != "zh" && language != "en")) {
        std::fprintf(stderr, "usage: orvel_page_shots OUTPUT_DIRECTORY [zh|en]\n");
        return 2;
    }
    texts::SetLanguage(language == "en" ? texts::Language::English : texts::Language::Chinese);
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) return 1;

    ManualSimClock clock;
    SimOptions options;
    options.clock = &clock;
    options.link.lineRateBytesPerSecond = 0;
    options.accelCalibrated = true;
    options.compassCalibrated = true;
    options.vehicle.rollDeg = 1.6;
    options.vehicle.pitchDeg = -0.8;
    options.vehicle.yawDeg = 87.4;
    options.vehicle.wobbleDeg = 0;
    SimulatedController sim(options);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "orvel_page_shots: the simulated controller did not start: %s\n",
                     error.c_str());
        return 1;
    }
    const auto advance = [&](std::int64_t ms) {
        clock.AdvanceMs(ms);
        sim.Sync();
    };
    CAssistantDlg dlg([&] {
        // A machine's list as users have it: the controller's port among others.
        return std::vector<SerialPortInfo>{
            {"/dev/ttyS0", "ttyS0"},
            {sim.SlavePath(), "STMicroelectronics STM32 Virtual ComPort (ttyACM0)"},
            {"/dev/ttyUSB0", "FTDI FT232R USB UART (ttyUSB0)"},
            {"/dev/rfcomm0", "rfcomm0"}};
    });
    dlg.Create();
    dlg.KillTimer(CAssistantDlg::kLinkWatchTimer);  // the simulator's clock moves by hand here
    dlg.MoveWindow({0, 0, 850, 600});
    if (!gui_test::ShowOnScreen(dlg) ||
        !WaitUntil([&] { return !dlg.IsStartUpAttemptPending(); }) || !dlg.m_bConnected) {
        std::fprintf(stderr, "orvel_page_shots: the window did not connect\n");
        return 1;
    }
    advance(100);
    WaitUntil([&] { return dlg.m_nFwVersion != 0; });

    // The Overview and the RC setup page with the sticks off centre: roll right, pitch up,
    // throttle low, yaw a little right; the mode switch in the headless zone, the return switch
    // on. Then the Advanced menu as it opens, on the self-test page.
    const std::uint16_t sticks[] = {1750, 1300, 1150, 1620, 1450, 1500, 1800, 1400};
    for (int channel = 1; channel <= 8; ++channel) sim.SetChannel(channel, sticks[channel - 1]);
    advance(300);
    WaitUntil([&] {
        return dlg.m_pOverviewDlg->GetDlgItemText(COverviewDlg::kRollValue) == std::string("1750");
    });
    WaitUntil([&] {
        return dlg.m_pOverviewDlg->GetDlgItemText(COverviewDlg::kPressureValue) != std::string("N/A");
    });
    bool ok = Capture(dlg, out, "overview.png");
    dlg.ShowBasicsPage();
    advance(300);
    WaitUntil([&] {
        return dlg.m_pBasicsDlg->m_pRcDlg->GetDlgItemText(CRCSetupDlg::kModeValue) == std::string("1450");
    });
    ok = Capture(dlg, out, "rc-setup.png") && ok;
    dlg.ShowAdvancedPage();
    advance(300);
    ok = Capture(dlg, out, "advanced.png") && ok;
    sim.RestSticks();
    advance(300);

    // The accelerometer page during a six-face run, the left side asked for, 37 s left.
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    CAccSetupDlg& accel = *dlg.m_pBasicsDlg->m_pAccDlg;
    accel.OnCommand(CAccSetupDlg::kSixFaceButton);
    WaitUntil([&] { return accel.m_nStep == 1; });
    accel.OnCommand(CAccSetupDlg::kSixFaceButton);
    advance(options.timing.positionSampleMs);
    WaitUntil([&] { return accel.m_nStep == 3; });
    for (int tick = 0; tick < 3; ++tick) accel.OnTimer(CAccSetupDlg::kSixFaceTimer);
    ok = Capture(dlg, out, "accelerometer.png") && ok;

    // The compass page after a two-face run that went well.
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kCompassTab);
    CCompassDlg& compass = *dlg.m_pBasicsDlg->m_pCompassDlg;
    compass.OnCommand(CCompassDlg::kTwoFaceButton);
    WaitUntil([&] {
        return !compass.Item<ui::Control>(CCompassDlg::kTwoFaceButton)->IsWindowEnabled();
    });
    for (int phase = 0; phase < 3; ++phase) advance(options.timing.compassPhaseMs);
    WaitUntil([&] {
        return compass.Item<ui::Control>(CCompassDlg::kResultLabel)->IsWindowVisible();
    });
    ok = Capture(dlg, out, "compass.png") && ok;

    // The self-test with two faults, the mode switch in P mode, the attitude streaming.
    sim.SetChannel(5, 1700);
    dlg.m_bModeChannelHigh = true;
    sim.Faults().SetPreArmFault(PreArmCheck::CompassOffsetsTooHigh, true);
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kSelfTestTab);
    CFcTestDlg& selfTest = *dlg.m_pAdvDlg->m_pFcTestDlg;
    selfTest.OnCommand(CFcTestDlg::kStartButton);
    for (int step = 0; step < 10; ++step) advance(options.timing.preArmSpacingMs);
    WaitUntil([&] {
        return selfTest.GetDlgItemText(CFcTestDlg::kCompassVerdict) == std::string(texts::Text(texts::TextId::VerdictInterference));
    });
    // The controller has answered and complained; what it did not name reads as normal.
    for (int tick = 0; tick < CFcTestDlg::kSettleTicks; ++tick) selfTest.OnTimer(CFcTestDlg::kTestTimer);
    ok = Capture(dlg, out, "self-test.png") && ok;
    // A cable that spoils every 4th frame: the complaints that came through show, and the other
    // lines say that the check could not be read, never that a sensor is fine.
    sim.Faults().SetCorruptChecksums(4);
    selfTest.OnCommand(CFcTestDlg::kStartButton);
    for (int step = 0; step < 10; ++step) advance(options.timing.preArmSpacingMs);
    QTest::qWait(200);
    for (int tick = 0; tick < CFcTestDlg::kAnswerWaitTicks; ++tick) selfTest.OnTimer(CFcTestDlg::kTestTimer);
    ok = Capture(dlg, out, "self-test-lossy.png") && ok;
    sim.Faults().SetCorruptChecksums(0);
    // A controller that stops answering once the test is asked for.
    selfTest.OnCommand(CFcTestDlg::kStartButton);
    QTest::qWait(100);
    sim.Faults().SetSilent(true);
    for (int step = 0; step < 10; ++step) advance(options.timing.preArmSpacingMs);
    QTest::qWait(CAssistantDlg::kFreshMs + 200);
    for (int tick = 0; tick < CFcTestDlg::kAnswerWaitTicks; ++tick) selfTest.OnTimer(CFcTestDlg::kTestTimer);
    ok = Capture(dlg, out, "self-test-no-answer.png") && ok;
    sim.Faults().SetSilent(false);
    advance(500);

    // The settings pages, which nothing visible opens, selected the way the main window's
    // handlers select them, for the picture only; filled from the controller's reports.
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kFrameTab);
    ok = Capture(dlg, out, "frame.png") && ok;
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kSensitivityTab);
    ok = Capture(dlg, out, "sensitivity.png") && ok;
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kVoltageTab);
    advance(1100);  // a SYS_STATUS for the present voltage, which the page shows while visible
    WaitUntil([&] {
        return !dlg.m_pAdvDlg->m_pVoltageDlg->GetDlgItemText(CVoltageDlg::kPresentValue).empty();
    });
    ok = Capture(dlg, out, "voltage.png") && ok;
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kReturnTab);
    ok = Capture(dlg, out, "return.png") && ok;
    // A new altitude written with Write and confirmed by the controller.
    dlg.m_pAdvDlg->m_pRtnDlg->SetDlgItemText(CRtnDlg::kAltitudeEdit, std::string("25"));
    dlg.OnCommand(CAssistantDlg::kWriteButton);
    ok = Capture(dlg, out, "return-written.png") && ok;
    // A write whose echo does not come in time, then the altitude written again and confirmed.
    sim.Faults().SetDropEveryNthAnswer(1);
    dlg.m_pAdvDlg->m_pRtnDlg->SetDlgItemText(CRtnDlg::kAltitudeEdit, std::string("30"));
    dlg.OnCommand(CAssistantDlg::kWriteButton);
    sim.Faults().SetDropEveryNthAnswer(0);
    ok = Capture(dlg, out, "return-unconfirmed.png") && ok;
    dlg.m_pAdvDlg->m_pRtnDlg->SetDlgItemText(CRtnDlg::kAltitudeEdit, std::string("25"));
    dlg.OnCommand(CAssistantDlg::kWriteButton);
    {
        // An altitude that is none, refused in a box.
        BoxCapture boxes(dlg, out, {{Opening(texts::TextId::ReturnAltitudeRefused), "return-refused-box.png"}});
        dlg.m_pAdvDlg->m_pRtnDlg->SetDlgItemText(CRtnDlg::kAltitudeEdit, std::string("abc"));
        dlg.OnCommand(CAssistantDlg::kWriteButton);
        ok = ok && boxes.ok && boxes.captured == 1;
    }
    // Its motor idle and protocol groups, which the page keeps hidden, shown for a picture of
    // their buttons as the controller's reports mark them.
    CRtnDlg& rtn = *dlg.m_pAdvDlg->m_pRtnDlg;
    for (const int id :
         {CRtnDlg::kIdleGroup, CRtnDlg::kIdleTitle, CRtnDlg::kIdleOffButton,
          CRtnDlg::kIdleVerySlowButton, CRtnDlg::kIdleSlowButton, CRtnDlg::kIdleMediumButton,
          CRtnDlg::kIdleFastButton, CRtnDlg::kProtocolGroup, CRtnDlg::kProtocolTitle,
          CRtnDlg::kMavlinkProtocolButton, CRtnDlg::kTransmitterProtocolButton})
        rtn.GetDlgItem(id)->ShowWindow(true);
    ok = Capture(dlg, out, "return-hidden-groups.png") && ok;

    // A stick calibration: the sticks, the mode switch and the return switch swept, channels 6
    // and 8 left alone; the controller's echoes of the writes come only after their wait. The
    // summary and the box that says the writes may have reached the controller, then the page
    // once the echoes have come after all.
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kRcTab);
    {
        CRCSetupDlg& rc = *dlg.m_pBasicsDlg->m_pRcDlg;
        QTimer ticker;  // the controller's clock runs while boxes are open
        QObject::connect(&ticker, &QTimer::timeout, [&] { advance(100); });
        ticker.start(100);
        BoxCapture boxes(dlg, out, {{Opening(texts::TextId::RcSummaryHeader), "rc-summary-box.png"},
                                    {Opening(texts::TextId::RcUnconfirmed), "rc-unconfirmed-box.png"}});
        rc.OnCommand(CRCSetupDlg::kCalibrationButton);
        for (const std::uint16_t us : {1000, 2000, 1500}) {
            for (const int channel : {1, 2, 3, 4, 5, 7}) sim.SetChannel(channel, us);
            WaitUntil([&] {
                return rc.GetDlgItemText(CRCSetupDlg::kReturnSwitchValue) == std::to_string(us) &&
                       rc.GetDlgItemText(CRCSetupDlg::kRollValue) == std::to_string(us);
            });
        }
        sim.SetChannel(7, 1000);
        WaitUntil([&] { return rc.GetDlgItemText(CRCSetupDlg::kReturnSwitchValue) == "1000"; });
        sim.Faults().SetDropEveryNthAnswer(1);
        rc.OnCommand(CRCSetupDlg::kCalibrationButton);
        sim.Faults().SetDropEveryNthAnswer(0);
        ok = ok && boxes.ok && boxes.captured == 2;
        for (const char* name : {"RC1_MIN", "RC1_MAX", "RC1_TRIM", "RC2_MIN", "RC2_MAX", "RC2_TRIM",
                                 "RC3_MIN", "RC3_MAX", "RC3_TRIM", "RC4_MIN", "RC4_MAX", "RC4_TRIM",
                                 "RC5_MIN", "RC5_MAX", "RC7_MIN", "RC7_MAX"})
            sim.AnnounceParameterValue(name, *sim.Parameter(name));
        ok = WaitUntil([&] {
            return rc.GetDlgItemText(CRCSetupDlg::kWriteResultLabel) ==
                   std::string(texts::Text(texts::TextId::RcConfirmedLater));
        }) && ok;
        ok = Capture(dlg, out, "rc-calibrated.png") && ok;
        sim.RestSticks();
        advance(300);
    }

    // The box of the system's serial ports, opened from the status bar, the link's port marked.
    dlg.Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    ok = Capture(dlg, out, "port-list.png") && ok;
    dlg.m_pPortListDlg->Item<ui::Control>(CPortListDlg::kCloseButton)->Click();

    // Last, as it ends the link: a level calibration cut off by the unplugged controller.
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    accel.OnCommand(CAccSetupDlg::kSingleFaceButton);
    sim.Unplug();
    WaitUntil([&] {
        return !dlg.m_bConnected && accel.Item<ui::Control>(CAccSetupDlg::kSingleFaceButton)->IsWindowEnabled();
    });
    ok = Capture(dlg, out, "accelerometer-interrupted.png") && ok;

    // A stick calibration whose sticks never moved (the controller is gone): every box answered,
    // the range check's captured.
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kRcTab);
    {
        BoxCapture boxes(dlg, out, {{Opening(texts::TextId::RcRangeFailed), "rc-range-box.png"}});
        dlg.m_pBasicsDlg->m_pRcDlg->OnCommand(CRCSetupDlg::kCalibrationButton);
        dlg.m_pBasicsDlg->m_pRcDlg->OnCommand(CRCSetupDlg::kCalibrationButton);
        ok = ok && boxes.ok && boxes.captured == 1;
    }
    return ok ? 0 : 1;
}
