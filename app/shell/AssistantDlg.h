#pragma once
// The main window: one fixed 850 x 600 frameless window with the navigation banner on top, the
// content area that shows one top-level page at a time, and the status bar. It owns the bridge
// and the pages, and every application message of the catalogue is addressed to it.
//
// Threads: everything runs on the window thread, except SendNotification, which the serial
// reader calls and which returns once the handler has run on the window thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Dialog.h"
#include "LinkQuality.h"
#include "NotificationTarget.h"
#include "PortDiscovery.h"
#include "RequestSink.h"
#include "TaskPage.h"
#include "Variant.h"

class CMavLinkBridge;
class CMavSerial;
class ILinkLog;
class CColorStaticST;
class CBmpButtonEx;
class COverviewDlg;
class CBasicsDlg;
class CAdvDlg;
class CFcTestDlg;
class CRtnDlg;
class CVoltageDlg;
class CPortListDlg;
class PortClaim;
namespace ui {
class Picture;
}

class CAssistantDlg : public ui::Dialog, public INotificationTarget, public IRequestSink {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kBannerPicture = 1003;
    static constexpr int kMinimizeButton = 1004;        ///< "_"
    static constexpr int kCloseButton = 1005;           ///< "X"
    static constexpr int kLogoPicture = 1006;
    static constexpr int kConnectButton = 1007;         ///< Connect / Disconnect (its image)
    static constexpr int kOverviewButton = 1008;        ///< Overview
    static constexpr int kBasicsButton = 1009;          ///< Basics
    static constexpr int kAdvancedButton = 1010;        ///< Advanced
    static constexpr int kToolButton = 1011;            ///< hidden
    static constexpr int kInfoButton = 1012;            ///< hidden
    static constexpr int kWriteButton = 1190;           ///< Write ("DownLoad")
    static constexpr int kStatusBar = 1019;
    static constexpr int kLinkLamp = 1020;
    static constexpr int kStatusLamp = 1021;
    static constexpr int kLinkStateLabel = 1022;
    static constexpr int kLinkProblemLabel = 1023;      ///< why an attempt failed, what to do
    static constexpr int kLinkCaption = 1024;           ///< LinkCaption
    static constexpr int kPortListButton = 1025;        ///< PortsButton: opens the box of the ports
    static constexpr int kFirmwareVersionLabel = 1089;

    /// Builds the controls, loads the icon and gives the mirrors their initial values. The
    /// window is created hidden; Create() or DoModal() runs its initialisation, after which the
    /// event loop makes the first connection attempt: once the shown window is on screen (for
    /// at most 1 s), or in its first turn when the window is hidden. ports lists the serial
    /// devices every attempt chooses from; a non-empty namedPort (a device path) is the one
    /// device every attempt opens instead, whatever its name.
    explicit CAssistantDlg(PortLister ports = SystemPortLister(), std::string namedPort = {});
    /// Closes the link (dispatching, as the reader may be inside a notification to this window)
    /// and frees the link and the bridge; no reader thread is left running.
    ~CAssistantDlg() override;

    /// Delivers a notification of the receive path to this window's message table. Serial
    /// reader thread; returns after the handler ran on the window thread.
    void SendNotification(unsigned messageId) override { SendMessage(messageId); }
    /// Runs the handler of a page's request; the pages get this window as their request sink.
    /// Window thread.
    bool Send(unsigned id, ui::WPARAM wParam, ui::LPARAM lParam) override {
        return SendMessage(id, wParam, lParam);
    }

    // ---- Connection ----

    /// The named port when there is one; else the device path of the first listed port whose
    /// display name contains "STM" (case-sensitive), or an empty string when there is none.
    std::string FindFlightControllerPort();
    /// One connection attempt with its progress texts in kLinkStateLabel, each painted as it is
    /// set: searching, then "not found" or "trying" with the device's short name. Only the first
    /// matching port is tried, at 115200 baud with a reader thread; a port still open from a lost
    /// link is closed first, dispatching. An opened port is marked as this Orvel's (PortClaim);
    /// a busy one that another Orvel marks brings that Orvel's window to the front and says so.
    /// Stores the result in m_bConnected and returns it; leaves the final presentation to the
    /// caller. Never from inside a notification handler.
    bool TryConnect();
    /// "Connect" (kConnectButton): closes the link when connected, else makes an attempt and on
    /// success sends the connection burst and shows the Overview page.
    void ToggleConnection();
    /// The burst that starts every connection: 16 parameter reads (FWVERSION first and last),
    /// then 7 stream requests, each by SendPacked. Nothing when there is no bridge.
    void RequestInitialData();
    /// Writes the bridge's last packed frame to the link, then pauses 20 ms. Nothing happens
    /// without a bridge or a link. A write that times out (the controller stopped reading, see
    /// CSerialEx2::WriteToPort) ends the connection as a lost link does, with the state text
    /// SendTimedOut; then, and for every write after it, there is no pause.
    void SendPacked();
    /// PARAM_SET of name = value (a 32-bit integer or float) by SendPacked; nothing is sent when
    /// the bridge cannot pack the value. Needs the bridge.
    void WriteParameter(const char* name, CVariant value);
    /// PARAM_REQUEST_READ of name by SendPacked. Needs the bridge.
    void ReadParameter(const char* name);
    /// True from the initialisation until the first connection attempt has run (or Connect or
    /// close made it pointless).
    bool IsStartUpAttemptPending() const { return m_bStartUpAttemptPending; }

    // ---- Operations used by the connection, the handlers and the pages ----

    /// Gives every navigation button its three unselected images and the lamp kStatusLamp its
    /// image.
    void ResetNavButtons();
    /// The link presentations: state text kLinkStateLabel, link lamp kLinkLamp and the Connect
    /// button.
    void ShowConnectedState();
    void ShowDisconnectedState();
    /// Page switching: select the button, show the page at the content area, hide the others.
    void ShowOverviewPage();
    void ShowBasicsPage();
    void ShowAdvancedPage();
    /// Tool and Info change only their own button's look.
    void SelectToolButton();
    void SelectInfoButton();
    /// "DownLoad": runs WriteSettings of the visible settings page, in this order: the frame
    /// page, then the sensitivity page (both only while the frame page exists), the voltage
    /// page, the return-home page. With any other page visible nothing is sent.
    void WriteVisiblePage();
    /// Status-bar text kFirmwareVersionLabel: FirmwareVersion, with the vendor version x 0.01
    /// ("%.2f") and the build ("%d") of the firmware.
    void UpdateVersionText();
    /// After FRAME or SHAPE: the airframe of the pair (m_nShape, m_nFrame) on the frame page and,
    /// while the Overview page is visible, its name in COverviewDlg::kAirframeValue. A pair of no
    /// known airframe changes nothing. In FrameHandlers.cpp.
    void UpdateFrameText();

    // ---- PortChoice.cpp: the port chosen in the window, and the port watched for ----

    /// Shows the box of the system's serial ports over the content area (kPortListButton, and
    /// an attempt that found no controller port), the port in use marked.
    void OpenPortList();
    void ClosePortList();
    /// The user chose device in the box: it is the port of every attempt from now on, Connect
    /// included, as a --port would be; a link to another port is closed first, then an attempt
    /// is made as Connect makes it. The link to device itself stays as it is.
    void ConnectChosenPort(const std::string& device);
    /// One look for the controller's port (the named or chosen one, else the "STM" port), every
    /// kPortWatchMs and whenever the system reports a port's arrival: while there is no link and
    /// the user has not closed it (Disconnect), a port that has appeared since the last look (or
    /// was made anew: a replugged controller) gets an attempt with the start-up's texts and burst,
    /// and kAutoAttempts in all, one a look, while it stays there and refuses (a port the system
    /// is still setting up, a modem manager probing it).
    void WatchForPort();
    void OnDevicesChanged() override;
    static constexpr unsigned kPortWatchTimer = 2;
    static constexpr int kPortWatchMs = 1000;
    static constexpr int kAutoAttempts = 3;
    CPortListDlg* m_pPortListDlg = nullptr;  ///< child window, owned through the parent chain

    /// The content area where the top-level pages are shown, pixels relative to the window.
    static constexpr ui::Rect kContentArea{0, 120, 850, 445};

    // ---- Members, in the order the window declares them ----

    CMavLinkBridge* m_pBridge = nullptr;  ///< owned; created by the initialisation
    CMavSerial* m_pSerial = nullptr;      ///< owned; created by the initialisation
    /// Handed to the link when the initialisation creates it (CMavSerial::m_pLog); not owned,
    /// outlives the window; null records nothing. Set before Create or DoModal.
    ILinkLog* m_pLinkLog = nullptr;
    ui::Picture* m_stBanner = nullptr;    ///< kBannerPicture
    CBmpButtonEx* m_btnMinimize = nullptr;  ///< kMinimizeButton "_"
    CBmpButtonEx* m_btnClose = nullptr;     ///< kCloseButton "X"
    ui::Picture* m_stLogo = nullptr;        ///< kLogoPicture
    CBmpButtonEx* m_btnConnect = nullptr;   ///< kConnectButton
    CBmpButtonEx* m_btnOverview = nullptr;  ///< kOverviewButton
    CBmpButtonEx* m_btnBasics = nullptr;    ///< kBasicsButton
    CBmpButtonEx* m_btnAdvanced = nullptr;  ///< kAdvancedButton
    CBmpButtonEx* m_btnTool = nullptr;      ///< kToolButton, hidden
    CBmpButtonEx* m_btnInfo = nullptr;      ///< kInfoButton, hidden
    COverviewDlg* m_pOverviewDlg = nullptr;  ///< child window, owned through Qt's parent chain
    CBasicsDlg* m_pBasicsDlg = nullptr;
    CAdvDlg* m_pAdvDlg = nullptr;
    bool m_bConnected = false;  ///< the last connection attempt opened the port
    bool m_bSilent = false;     ///< connected, but the controller has stopped sending

    /// The link watch's timer: every kLinkWatchMs it looks at the age of the last frame; a
    /// connected controller that has sent nothing for kSilenceMs is shown as not answering
    /// (lamp and kLinkStateLabel red, why in kLinkProblemLabel, the readouts "N/A"), and as
    /// connected again, every mirrored parameter asked for afresh, once frames come again. Window
    /// thread.
    static constexpr unsigned kLinkWatchTimer = 1;
    static constexpr int kLinkWatchMs = 500;
    static constexpr int kSilenceMs = 3000;
    /// A write of what the window recorded from the controller (the stick calibration's limits)
    /// and a self-test verdict need a frame from it that arrived within the last kFreshMs.
    static constexpr int kFreshMs = 1000;
    void OnTimer(unsigned id) override;
    CColorStaticST* m_stStatusBar = nullptr;  ///< kStatusBar
    CBmpButtonEx* m_btnLinkLamp = nullptr;    ///< kLinkLamp
    CBmpButtonEx* m_btnStatusLamp = nullptr;  ///< kStatusLamp
    CColorStaticST* m_stLinkState = nullptr;  ///< kLinkStateLabel
    CColorStaticST* m_stLinkLabel = nullptr;  ///< kLinkCaption
    // The mirror of the controller's settings: the last reported value of each.
    std::int32_t m_nFrame = 0;
    std::int32_t m_nShape = 1;
    std::int32_t m_nRcType = 0;  ///< 1 PWM, 2 PPM, 3 S-BUS
    double m_dRollSens = 0.0;    ///< sensitivity as shown to the user
    double m_dPitchSens = 0.0;
    double m_dYawSens = 0.0;
    double m_dBattVoltMult = 1.0;
    std::int32_t m_nFsBattEnable = 0;
    double m_dFsBattWarning = 0.0;   ///< volts
    double m_dFsBattVoltage = 0.0;   ///< volts
    double m_dBatteryVoltage = 0.0;  ///< volts
    std::int32_t m_nRtlAltMetres = 0;
    std::int32_t m_nVendorVersion = 0;
    std::int32_t m_nMotSpinArmed = 0;
    bool m_bModeChannelHigh = false;  ///< RC channel 5 above 1200 microseconds
    std::int32_t m_nFwVersion = 0;
    CColorStaticST* m_stFcVersion = nullptr;  ///< kFirmwareVersionLabel
    CBmpButtonEx* m_btnWrite = nullptr;       ///< kWriteButton "DownLoad"

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CAssistantDlg> kCommands;
    static const ui::MessageMap<CAssistantDlg> kMessages;

    /// Binds each member control to its control id.
    void DoDataExchange();
    /// Disconnects the link until its port is closed, dispatching between the steps so that a
    /// reader waiting inside a notification to this window can finish. Never from inside a
    /// notification handler.
    void CloseLink();
    void ShowTopLevelPage(CBmpButtonEx* button, unsigned selectedImage, ui::Dialog* shown);
    /// The first connection attempt, once the shown window is on screen (or its wait is over).
    /// What a port found by the watch, or the first one, gets: an attempt, its burst on
    /// success; no page changes.
    void ConnectByItself();
    /// Ends the link as Disconnect does.
    void CloseLinkShown();
    /// What device is, as the watch compares it: empty when there is no device or it is not
    /// there, else the device with its presence (PortPresence).
    static std::string PortSeen(const std::string& device);
    void ConnectOnceOnScreen();
    /// The attempt of the initialisation, with its burst on success; once.
    void ConnectAtStartUp();
    /// A white progress text in kLinkStateLabel, painted at once.
    void ShowAttemptText(const std::string& text);

    // Commands.
    void OnMinimize();
    void OnCloseWindow();

    // The handlers of the window messages, declared from their list (WindowMessages.def, which
    // says what each does). Notification handlers read the bridge and ignore both parameters;
    // request handlers take what the list puts in the parameters. They live in files named after
    // the page they serve (*Handlers.cpp; the status bar's and the link's in AssistantDlg.cpp),
    // beside the helpers declared below by file.
#define ORVEL_MESSAGE(id, name, sender, handler) void handler(ui::WPARAM wParam, ui::LPARAM lParam);
#define ORVEL_IGNORED(id, name, sender)
#include "WindowMessages.def"

    // ---- AssistantDlg.cpp: the status bar and the link ----

    /// The value of the parameter the bridge reported last, as a float.
    float ReportedParameter() const;

    // ---- RcHandlers.cpp: the transmitter's channels, the receiver type, stick calibration ----

    /// Marks the RC setup page's receiver-type button of rcType; other values mark nothing.
    void MarkReceiverType(std::int32_t rcType);
    /// The Overview's receiver-type text (kReceiverValue) for rcType, if it names one.
    void ShowReceiverTypeText(std::int32_t rcType);

    // ---- LinkStateHandlers.cpp: why there is no link, and a controller that went silent ----

    /// Shows why (red, beside the link state kLinkStateLabel, in kLinkProblemLabel), or clears it
    /// for an empty why.
    void ShowLinkProblem(const std::string& why);
    /// Why the attempt at device (empty: none was found) failed, with what to do.
    std::string AttemptProblem(const std::string& device) const;
    /// The pages' live readouts no longer stand for the controller: they show "N/A".
    void MarkReadoutsStale();
    CColorStaticST* m_stLinkProblem = nullptr;  ///< kLinkProblemLabel

    // ---- ParamEchoHandlers.cpp: writes whose PARAM_VALUE echo is awaited ----

    /// True while the link can carry a write: the last attempt opened the port and neither a
    /// hang-up nor a write time-out has ended it since.
    bool LinkUsable() const;
    /// True while the link is usable and the controller is talking: a frame of it arrived within
    /// the last kFreshMs, as the reader timed it on arrival (a window thread that was held up
    /// meanwhile does not make it older). What the window shows of it is then current, not what
    /// it last said before its output stalled.
    bool ControllerAnswering() const;
    /// Writes name = value (a 32-bit float) as WriteParameter does and awaits its echo: the next
    /// AwaitConfirmations waits for a PARAM_VALUE of that name and value.
    void WriteConfirmedParameter(const char* name, float value);
    /// Waits, dispatching, until every write since the last call has its echo, the link is gone,
    /// or timeoutMs have passed; returns the names without an echo, in writing order.
    std::vector<std::string> AwaitConfirmations(int timeoutMs);
    /// Part of WM_FC_PARAM_ECHO's handler: confirms an awaited write of the name and value the
    /// PARAM_VALUE carries.
    void OnFcParamEcho(ui::WPARAM, ui::LPARAM);
    bool m_bCollectingWrites = false;  ///< between 10103 and 10104

    struct AwaitedWrite {
        std::string name;
        float value;
        bool confirmed;
    };
    std::vector<AwaitedWrite> m_awaitedWrites;  ///< window thread only

    // ---- LateEchoHandlers.cpp: echoes that come after their wait is over ----

    /// The writes whose pages go on looking out for their echoes once the wait is over.
    enum LateEchoes { RcCalibration, ReturnAltitude, kLateEchoSubjects };
    /// AwaitConfirmations(timeoutMs), keeping the writes it leaves without an echo for subject
    /// (replacing those of its last call): a PARAM_VALUE of the same name and value that comes
    /// later confirms each after all. Returns the names without an echo, in writing order.
    std::vector<std::string> AwaitConfirmationsOrLater(LateEchoes subject, int timeoutMs);
    std::vector<AwaitedWrite> m_lateWrites[kLateEchoSubjects];  ///< window thread only

    // ---- FrameHandlers.cpp: the airframe ----

    /// The frame page's click action of the button of (m_nShape, m_nFrame), when the Basics
    /// page exists and the pair has a button.
    void MarkFramePageButton();

    // ---- GainsHandlers.cpp: the sensitivities ----

    /// A sensitivity text into edit pageId of the sensitivity page while that page is visible.
    void ShowSensitivityOnPage(int pageId, const std::string& text);
    /// Sets mirror to v, writes the P, I and D gains of one axis derived from v, and shows the
    /// mirror in Overview control overviewId.
    void WriteRateGains(float v, double& mirror, const char* const names[3], int overviewId);

    // ---- VoltageHandlers.cpp: battery and low-voltage protection ----

    /// The voltage page when the Advanced page and it exist, else null.
    CVoltageDlg* VoltagePage() const;
    /// The low-battery action text of the Overview page's kLowVoltageActionValue, from
    /// m_nFsBattEnable.
    void ShowLowBatteryAction();
    /// The voltage page's click action of the action in m_nFsBattEnable.
    void MarkLowBatteryAction();

    // ---- ReturnHandlers.cpp: return home ----

    /// The return-home page when the Advanced page and it exist, else null.
    CRtnDlg* ReturnPage() const;

    // ---- StatusTextHandlers.cpp ----

    /// Enables Connect, the three navigation buttons and DownLoad.
    void EnableCalibrationButtons();
    /// The link is gone (lost or closed by the user), or new, or the controller has stopped
    /// sending (why says which, and the pages say so): the stick, accelerometer and compass
    /// calibrations and the self-test end, and kConnectButton to kAdvancedButton and kWriteButton
    /// are enabled, since no result of a run started before can be counted on any more.
    void ReturnCalibrationsToIdle(RunCut why = RunCut::LinkGone);

    // ---- CompassHandlers.cpp ----

    void StartCompassCalibration(int calType);

    // ---- SelfTestHandlers.cpp ----

    LinkQuality m_selfTestStartQuality;  ///< the link's counts when the self-test started
    /// The self-test page, when the advanced menu and it exist.
    CFcTestDlg* SelfTestPage() const;

    /// The mark on the port the link holds, for other Orvels; held from a successful attempt
    /// until the link is closed.
    std::unique_ptr<PortClaim> m_pPortClaim;
    PortLister m_portLister;  ///< the serial devices a connection attempt chooses from
    std::string m_strNamedPort;  ///< when not empty, the device every attempt opens
    bool m_bStartUpAttemptPending = false;
    bool m_bUserDisconnected = false;  ///< Disconnect clicked, until Connect or a chosen port
    bool m_bAttempting = false;        ///< inside TryConnect, which dispatches
    std::string m_strLinkDevice;       ///< the device of the link while m_bConnected
    std::string m_strSeenPort;         ///< PortSeen of the watched port at the last look
    int m_nAutoAttemptsLeft = 0;       ///< of the port the watch saw appear
    std::chrono::steady_clock::time_point m_startUpDeadline;  ///< end of the wait for the screen
};
