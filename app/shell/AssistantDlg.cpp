#include "AssistantDlg.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "AdvDlg.h"
#include "BasicsDlg.h"
#include "BmpButtonEx.h"
#include "ColorStaticST.h"
#include "ConnectionStreams.h"
#include "Dispatching.h"
#include "FloatToInt.h"
#include "FrameSetupDlg.h"
#include "ImageIds.h"
#include "MavLinkBridge.h"
#include "MavSerial.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "PortClaim.h"
#include "PortListDlg.h"
#include "RtnDlg.h"
#include "SensetiveDlg.h"
#include "StandardControls.h"
#include "Texts.h"
#include "VoltageDlg.h"
#include "WindowMessages.h"

namespace {

// The flight controller's USB port: 115200 baud, 8N1, with a reader thread.
constexpr int kLinkBaud = 115200;
// The pause after every frame sent, milliseconds.
constexpr int kSendPauseMs = 20;
// How often the start-up looks whether the shown window is on screen yet, and for how long at
// most before it connects anyway (a window that is never exposed), milliseconds.
constexpr int kExposeCheckMs = 5;
constexpr int kExposeWaitMs = 1000;

// The parameters every connection reads, in order. FWVERSION is asked once more at the end.
constexpr const char* kInitialParameters[] = {
    "FWVERSION", "FRAME", "SHAPE", "KAVOVERSION", "RC_TYPE", "RATE_RLL_D", "RATE_PIT_D",
    "RATE_YAW_P", "FS_BATT_VOLTAGE", "FS_BATT_WARNING", "FS_BATT_ENABLE", "BATT_VOLT_MULT",
    "MOT_SPIN_ARMED", "RTL_ALT", "SERIAL2_PROTOCOL", "FWVERSION",
};

// The name a user knows the device by: "ttyACM0" for "/dev/ttyACM0".
std::string ShortDeviceName(const std::string& device) {
    const std::string name = std::filesystem::path(device).filename().string();
    return std::string(name.empty() ? device : name);
}

// Each navigation button's images: at rest, brighter, brighter with a frame (Info has no
// brighter one). The framed image alone is the selected look.
struct NavImages {
    int id;
    unsigned rest;
    unsigned bright;
    unsigned framed;
};
// Overview, Basics, Advanced, Tool, Info (no brighter image).
constexpr NavImages kNavImages[] = {
    {CAssistantDlg::kOverviewButton, img::kNavOverview, img::kNavOverviewBright,
     img::kNavOverviewFramed},
    {CAssistantDlg::kBasicsButton, img::kNavBasics, img::kNavBasicsBright, img::kNavBasicsFramed},
    {CAssistantDlg::kAdvancedButton, img::kNavAdvanced, img::kNavAdvancedBright,
     img::kNavAdvancedFramed},
    {CAssistantDlg::kToolButton, img::kNavTool, img::kNavToolBright, img::kNavToolFramed},
    {CAssistantDlg::kInfoButton, img::kNavInfo, 0, img::kNavInfoFramed},
};

constexpr unsigned SelectedImage(int navId) {
    for (const NavImages& nav : kNavImages)
        if (nav.id == navId) return nav.framed;
    return 0;
}

}  // namespace

// Places in pixels relative to the window. The banner comes first so that everything on it is
// drawn above it; likewise the status strip before its lamps and texts.
const ui::ControlRow CAssistantDlg::kControls[] = {
    {kBannerPicture, ui::Kind::Picture, {0, 0, 850, 120}},
    {kLogoPicture, ui::Kind::Picture, {1, 1, 125, 35}},
    {kMinimizeButton, ui::Kind::BmpButton, {750, 0, 50, 40}},
    {kCloseButton, ui::Kind::BmpButton, {800, 0, 50, 40}},
    {kConnectButton, ui::Kind::BmpButton, {25, 42, 70, 75}},
    {kOverviewButton, ui::Kind::BmpButton, {105, 42, 70, 75}},
    {kBasicsButton, ui::Kind::BmpButton, {185, 40, 70, 75}},
    {kAdvancedButton, ui::Kind::BmpButton, {265, 40, 70, 75}},
    {kToolButton, ui::Kind::BmpButton, {345, 40, 70, 75}, {}, {}, {}, ui::Hidden},
    {kInfoButton, ui::Kind::BmpButton, {425, 40, 70, 75}, {}, {}, {}, ui::Hidden},
    {kWriteButton, ui::Kind::BmpButton, {760, 40, 70, 75}},
    {kStatusBar, ui::Kind::ColorStatic, {0, 565, 850, 35}},
    {kLinkLamp, ui::Kind::BmpButton, {15, 570, 22, 22}},
    {kStatusLamp, ui::Kind::BmpButton, {47, 570, 22, 22}},
    {kLinkStateLabel, ui::Kind::ColorStatic, {180, 575, 120, 22}},
    {kLinkProblemLabel, ui::Kind::ColorStatic, {300, 575, 291, 22}},
    {kPortListButton, ui::Kind::PushButton, {590, 570, 56, 24}, texts::TextId::PortsButton},
    {kLinkCaption, ui::Kind::ColorStatic, {110, 575, 60, 22}},
    {kFirmwareVersionLabel, ui::Kind::ColorStatic, {650, 575, 200, 22}},
};

// The lamps kLinkLamp and kStatusLamp take clicks and have no action.
const ui::CommandMap<CAssistantDlg> CAssistantDlg::kCommands = {
    {kMinimizeButton, &CAssistantDlg::OnMinimize},
    {kCloseButton, &CAssistantDlg::OnCloseWindow},
    {ui::IDOK, &CAssistantDlg::OnCloseWindow},
    {kConnectButton, &CAssistantDlg::ToggleConnection},
    {kOverviewButton, &CAssistantDlg::ShowOverviewPage},
    {kBasicsButton, &CAssistantDlg::ShowBasicsPage},
    {kAdvancedButton, &CAssistantDlg::ShowAdvancedPage},
    {kToolButton, &CAssistantDlg::SelectToolButton},
    {kInfoButton, &CAssistantDlg::SelectInfoButton},
    {kWriteButton, &CAssistantDlg::WriteVisiblePage},
    {kPortListButton, &CAssistantDlg::OpenPortList},
};

// Every window message of the list, in its order. A row without a handler accepts the message and
// does nothing.
const ui::MessageMap<CAssistantDlg> CAssistantDlg::kMessages = {
#define ORVEL_MESSAGE(id, name, sender, handler) {name, &CAssistantDlg::handler},
#define ORVEL_IGNORED(id, name, sender) {name, nullptr},
#include "WindowMessages.def"
};

CAssistantDlg::CAssistantDlg(PortLister ports, std::string namedPort)
    : ui::Dialog(nullptr),
      m_pPortClaim(std::make_unique<PortClaim>(*this)),
      m_portLister(std::move(ports)),
      m_strNamedPort(std::move(namedPort)) {
    CreateControls(kControls);
    DoDataExchange();
    BindCommands(this, kCommands);
    BindMessages(this, kMessages);
}

CAssistantDlg::~CAssistantDlg() {
    // The reader must be gone before the link, the bridge and the pages it reaches are freed.
    CloseLink();
    delete m_pSerial;
    delete m_pBridge;
}

void CAssistantDlg::DoDataExchange() {
    m_stBanner = Item<ui::Picture>(kBannerPicture);
    m_btnMinimize = Item<CBmpButtonEx>(kMinimizeButton);
    m_btnClose = Item<CBmpButtonEx>(kCloseButton);
    m_stLogo = Item<ui::Picture>(kLogoPicture);
    m_btnConnect = Item<CBmpButtonEx>(kConnectButton);
    m_btnOverview = Item<CBmpButtonEx>(kOverviewButton);
    m_btnBasics = Item<CBmpButtonEx>(kBasicsButton);
    m_btnAdvanced = Item<CBmpButtonEx>(kAdvancedButton);
    m_btnTool = Item<CBmpButtonEx>(kToolButton);
    m_btnInfo = Item<CBmpButtonEx>(kInfoButton);
    m_stStatusBar = Item<CColorStaticST>(kStatusBar);
    m_btnLinkLamp = Item<CBmpButtonEx>(kLinkLamp);
    m_btnStatusLamp = Item<CBmpButtonEx>(kStatusLamp);
    m_stLinkState = Item<CColorStaticST>(kLinkStateLabel);
    m_stLinkProblem = Item<CColorStaticST>(kLinkProblemLabel);
    m_stLinkLabel = Item<CColorStaticST>(kLinkCaption);
    m_stFcVersion = Item<CColorStaticST>(kFirmwareVersionLabel);
    m_btnWrite = Item<CBmpButtonEx>(kWriteButton);
    // The banner pictures come with the layout, like the bitmaps of a dialog template.
    m_stBanner->SetBitmap(img::kBanner);
    m_stLogo->SetBitmap(img::kLogo);
}

void CAssistantDlg::OnInitDialog() {
    SetWindowTitle("Orvel");
    SetIcon(img::kIcon);

    m_pBridge = new CMavLinkBridge();
    m_pSerial = new CMavSerial();
    m_pSerial->m_pMainDlg = this;
    m_pSerial->m_pBridge = m_pBridge;
    m_pSerial->m_pLog = m_pLinkLog;

    SetWindowSize(850, 600);

    m_pOverviewDlg = new COverviewDlg(this, this);
    m_pOverviewDlg->Create();
    m_pOverviewDlg->ShowWindow(false);
    m_pBasicsDlg = new CBasicsDlg(this, this);
    m_pBasicsDlg->Create();
    m_pBasicsDlg->ShowWindow(false);
    m_pAdvDlg = new CAdvDlg(this, this);
    m_pAdvDlg->Create();
    m_pAdvDlg->ShowWindow(false);
    // Made after the pages, so that it lies above them.
    m_pPortListDlg = new CPortListDlg(
        this,
        [this] {
            std::vector<CPortListDlg::Port> ports;
            if (m_portLister)
                for (SerialPortInfo& port : m_portLister())
                    ports.push_back({std::move(port.device), std::move(port.displayName)});
            return ports;
        },
        [this](const std::string& device) { ConnectChosenPort(device); },
        [this] { ClosePortList(); });
    m_pPortListDlg->Create();
    m_pPortListDlg->ShowWindow(false);

    m_btnMinimize->LoadBmps(img::kMinimize, img::kMinimizeBright, 0, 0, 0, ui::kMagenta);
    m_btnClose->LoadBmps(img::kClose, img::kCloseBright, 0, 0, 0, ui::kMagenta);
    m_stStatusBar->SetBkColor(ui::kBlack);
    for (CColorStaticST* text : {m_stLinkState, m_stLinkProblem, m_stLinkLabel, m_stFcVersion}) {
        text->SetBkColor(ui::kBlack);
        text->SetTextColor(ui::kWhite);
    }
    m_stLinkLabel->SetWindowText(texts::Text(texts::TextId::LinkCaption));
    m_btnWrite->LoadBmps(img::kDownload, img::kDownloadBright, 0, 0, 0, ui::kMagenta);

    ResetNavButtons();
    ShowOverviewPage();
    SetTimer(kLinkWatchTimer, kLinkWatchMs);
    SetTimer(kPortWatchTimer, kPortWatchMs);

    // The first attempt may take the connection burst's half second and more: the window is on
    // screen first, and the attempt runs from the event loop.
    m_bStartUpAttemptPending = true;
    m_startUpDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kExposeWaitMs);
    PostCall([this] { ConnectOnceOnScreen(); });
}

void CAssistantDlg::ConnectOnceOnScreen() {
    // A shown window that the window system has not drawn yet: look again shortly, letting the
    // event loop run, so that the first picture does not wait for the attempt.
    if (IsWindowVisible() && !IsExposed() && std::chrono::steady_clock::now() < m_startUpDeadline) {
        PostCall([this] { ConnectOnceOnScreen(); }, kExposeCheckMs);
        return;
    }
    ConnectAtStartUp();
}

void CAssistantDlg::ConnectAtStartUp() {
    // Connect or close may have come first.
    if (!m_bStartUpAttemptPending) return;
    m_bStartUpAttemptPending = false;
    ConnectByItself();
}

void CAssistantDlg::ConnectByItself() {
    if (TryConnect()) {
        ShowConnectedState();
        UpdateWindow();  // on screen during the burst
        RequestInitialData();
    } else {
        ShowDisconnectedState();
    }
}

// ---- Connection ----

std::string CAssistantDlg::FindFlightControllerPort() {
    if (!m_strNamedPort.empty()) return m_strNamedPort;
    if (!m_portLister) return {};
    return FindControllerPort(m_portLister());
}

void CAssistantDlg::ShowAttemptText(const std::string& text) {
    m_stLinkState->SetTextColor(ui::kWhite);
    m_stLinkState->SetWindowText(text);
    // Painted now: the window thread is busy until the attempt has ended.
    m_stLinkState->UpdateWindow();
}

bool CAssistantDlg::TryConnect() {
    m_bAttempting = true;
    ShowAttemptText(texts::Text(texts::TextId::SearchingPort));
    const std::string device = FindFlightControllerPort();
    bool result = false;
    bool heldByOrvel = false;
    if (device.empty()) {
        ShowAttemptText(texts::Text(texts::TextId::NoPortFound));
    } else {
        ShowAttemptText(
            texts::Format(texts::TextId::TryingPort, ShortDeviceName(device).c_str()));
        // A link lost or cut by a write time-out may still be open, its close queued behind this
        // click. A cut link's reader may be waiting inside a notification to this window, which
        // Connect, not dispatching, would wait for in vain: close it here, dispatching.
        CloseLink();
        if (m_pSerial != nullptr) result = m_pSerial->Connect(device, kLinkBaud, true);
        if (result) {
            m_pPortClaim->Claim(device);
        } else if (m_pSerial != nullptr && m_pSerial->LastError() == SerialError::Busy) {
            // Started again by a user who forgot the first one: that window comes forward.
            heldByOrvel = PortClaim::ShowHolder(device);
        }
    }
    m_bConnected = result;
    m_bSilent = false;
    m_strLinkDevice = result ? device : std::string();
    // The watch waits for this port to go and come again, or for another one.
    m_strSeenPort = PortSeen(device);
    m_bAttempting = false;
    if (heldByOrvel)
        ShowLinkProblem(texts::Text(texts::TextId::HeldByOtherOrvel));
    else
        ShowLinkProblem(result ? std::string() : AttemptProblem(device));
    // A calibration started while there was no link sent nothing and waits for a controller
    // that never heard of it; the new link starts with the pages idle.
    if (result) {
        ReturnCalibrationsToIdle();
        m_nAutoAttemptsLeft = 0;
        ClosePortList();
    } else if (device.empty()) {
        // A new user's adapter is not the controller's own port: the box offers the ports
        // there are.
        OpenPortList();
    }
    return result;
}

void CAssistantDlg::ToggleConnection() {
    m_bStartUpAttemptPending = false;  // this attempt or close replaces it
    // Closed by the user: no port that appears connects by itself until Connect is pressed.
    m_bUserDisconnected = m_bConnected;
    if (m_bConnected) {
        CloseLinkShown();
    } else if (TryConnect()) {
        ShowConnectedState();
        UpdateWindow();  // on screen during the burst
        RequestInitialData();
        ShowOverviewPage();
    } else {
        ShowDisconnectedState();
        m_stFcVersion->SetWindowText(texts::Text(texts::TextId::ControllerTypeCaption));
    }
    Invalidate();
}

void CAssistantDlg::CloseLinkShown() {
    CloseLink();
    ReturnCalibrationsToIdle();
    ShowDisconnectedState();
    ShowLinkProblem(std::string());
    MarkReadoutsStale();
    m_stFcVersion->SetWindowText(texts::Text(texts::TextId::ControllerTypeCaption));
    m_bConnected = false;
    m_strLinkDevice.clear();
}

void CAssistantDlg::RequestInitialData() {
    if (m_pBridge == nullptr) return;
    // Only reads: a default FRAME and SHAPE written here would replace the airframe stored in
    // the controller at every connection.
    for (const char* name : kInitialParameters) {
        m_pBridge->RequestParameter(1, name);
        SendPacked();
    }
    for (const ConnectionStream& stream : kConnectionStreams) {
        (m_pBridge->*stream.request)(stream.rateHz);
        SendPacked();
    }
}

void CAssistantDlg::SendPacked() {
    if (m_pBridge == nullptr || m_pSerial == nullptr) return;
    // Nothing waits for the controller's answer, so a failed write is not examined (the user
    // sees the missing answer and retries), except a time-out: a controller that has stopped
    // reading would hold every later frame for its whole limit, so the connection ends as if
    // the cable had been pulled, and the frames after it go nowhere at once.
    if (!m_pSerial->WriteToPort(reinterpret_cast<const char*>(m_pBridge->m_TxBuffer),
                                m_pBridge->m_TxLength) &&
        m_pSerial->LastError() == SerialError::Timeout) {
        if (m_bConnected) {
            m_bConnected = false;  // once, should the lost-link presentation send anything
            OnFcLinkLost(0, 0);
            m_stLinkState->SetWindowText(texts::Text(texts::TextId::SendTimedOut));
        }
        return;
    }
    // Paces the frames for the controller. The reader's notifications wait meanwhile, at most
    // for the 23 frames of a connection burst.
    std::this_thread::sleep_for(std::chrono::milliseconds(kSendPauseMs));
}

void CAssistantDlg::WriteParameter(const char* name, CVariant value) {
    if (m_pBridge == nullptr) return;
    // The controller echoes an integer's value as the float it equals.
    const float echoed =
        value.IsInt(0) != 0 ? static_cast<float>(value.ToInt(0)) : value.ToFloat(0);
    // A value the bridge cannot pack leaves the previous frame in its buffer: nothing to send.
    if (!m_pBridge->SetParameter(1, name, std::move(value))) return;
    if (m_bCollectingWrites) m_awaitedWrites.push_back({name, echoed, false});
    SendPacked();
}

void CAssistantDlg::ReadParameter(const char* name) {
    if (m_pBridge == nullptr) return;
    m_pBridge->RequestParameter(1, name);
    SendPacked();
}

void CAssistantDlg::CloseLink() {
    if (m_pSerial == nullptr) return;
    ui::RepeatWhileDispatching([this] { return m_pSerial->Disconnect(); });
    m_pPortClaim->Release();
}

// ---- Presentation ----

void CAssistantDlg::ResetNavButtons() {
    for (const NavImages& nav : kNavImages)
        if (auto* button = Item<CBmpButtonEx>(nav.id))
            button->LoadBmps(nav.rest, nav.bright, nav.framed, 0, 0, ui::kMagenta);
    m_btnStatusLamp->LoadBmps(img::kLampBlue, 0, 0, 0, 0, ui::kMagenta);
}

void CAssistantDlg::ShowConnectedState() {
    m_stLinkState->SetTextColor(ui::kConnectedText);
    m_stLinkState->SetWindowText(texts::Text(texts::TextId::Connected));
    m_btnLinkLamp->LoadBmps(img::kLampGreen, 0, 0, 0, 0, ui::kMagenta);
    m_btnConnect->LoadBmps(img::kDisconnect, 0, 0, 0, 0, ui::kMagenta);
}

void CAssistantDlg::ShowDisconnectedState() {
    m_stLinkState->SetTextColor(ui::kLinkDownText);
    m_stLinkState->SetWindowText(texts::Text(texts::TextId::Disconnected));
    m_btnLinkLamp->LoadBmps(img::kLampRed, 0, 0, 0, 0, ui::kMagenta);
    m_btnConnect->LoadBmps(img::kConnect, 0, 0, 0, 0, ui::kMagenta);
}

void CAssistantDlg::ShowTopLevelPage(CBmpButtonEx* button, unsigned selectedImage,
                                     ui::Dialog* shown) {
    ResetNavButtons();
    ClosePortList();
    button->LoadBmps(selectedImage, 0, 0, 0, 0, ui::kMagenta);
    Invalidate();
    ui::Dialog* const pages[] = {m_pOverviewDlg, m_pBasicsDlg, m_pAdvDlg};
    for (ui::Dialog* page : pages) {
        if (page == nullptr) continue;
        if (page == shown) {
            page->MoveWindow(kContentArea);
            page->ShowWindow(true);
        } else {
            page->ShowWindow(false);
        }
    }
}

void CAssistantDlg::ShowOverviewPage() {
    ShowTopLevelPage(m_btnOverview, SelectedImage(kOverviewButton), m_pOverviewDlg);
}

void CAssistantDlg::ShowBasicsPage() {
    ShowTopLevelPage(m_btnBasics, SelectedImage(kBasicsButton), m_pBasicsDlg);
}

void CAssistantDlg::ShowAdvancedPage() {
    ShowTopLevelPage(m_btnAdvanced, SelectedImage(kAdvancedButton), m_pAdvDlg);
}

void CAssistantDlg::SelectToolButton() {
    m_btnTool->LoadBmps(SelectedImage(kToolButton), 0, 0, 0, 0, ui::kMagenta);
}

void CAssistantDlg::SelectInfoButton() {
    m_btnInfo->LoadBmps(SelectedImage(kInfoButton), 0, 0, 0, 0, ui::kMagenta);
}

void CAssistantDlg::WriteVisiblePage() {
    if (m_pBasicsDlg != nullptr && PageExists(m_pBasicsDlg->m_pFrameDlg)) {
        if (m_pBasicsDlg->m_pFrameDlg->IsWindowVisible()) m_pBasicsDlg->m_pFrameDlg->WriteSettings();
        if (PageVisible(m_pBasicsDlg->m_pSensDlg)) m_pBasicsDlg->m_pSensDlg->WriteSettings();
    }
    if (PageExists(m_pAdvDlg)) {
        if (PageVisible(m_pAdvDlg->m_pVoltageDlg)) m_pAdvDlg->m_pVoltageDlg->WriteSettings();
        if (PageVisible(m_pAdvDlg->m_pRtnDlg)) m_pAdvDlg->m_pRtnDlg->WriteSettings();
    }
}

void CAssistantDlg::UpdateVersionText() {
    m_stFcVersion->SetWindowText(texts::Format(texts::TextId::FirmwareVersion,
                                               m_nVendorVersion * 0.01, m_nFwVersion));
}

// ---- Commands ----

void CAssistantDlg::OnMinimize() { Minimize(); }

void CAssistantDlg::OnCloseWindow() {
    m_bStartUpAttemptPending = false;
    CloseLink();
    EndDialog(ui::IDOK);
}

// ---- Notification handlers ----

float CAssistantDlg::ReportedParameter() const { return m_pBridge->m_ParamValue.ToFloat(0); }

void CAssistantDlg::OnFcVendorVersion(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nVendorVersion = TruncateToInt32(ReportedParameter());
    UpdateVersionText();
}

void CAssistantDlg::OnFcFwVersion(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nFwVersion = TruncateToInt32(ReportedParameter());
    UpdateVersionText();
}

void CAssistantDlg::OnFcLinkLost(ui::WPARAM, ui::LPARAM) {
    ReturnCalibrationsToIdle();
    ShowDisconnectedState();
    ShowLinkProblem(texts::Text(texts::TextId::ControllerUnplugged));
    MarkReadoutsStale();
    m_stFcVersion->SetWindowText(texts::Text(texts::TextId::ControllerTypeCaption));
    m_bConnected = false;
    // The reader ends once this handler has returned; only then can the port close. A new
    // connection made before the close runs has closed the lost port already.
    PostCall([this] {
        if (m_bConnected) return;
        CloseLink();
        // A write that timed out inside a page's own request returns into that page's click or
        // tick, which then carries on and sets its run going (timer, disabled buttons) after
        // the reset above: bring it back once it has finished.
        ReturnCalibrationsToIdle();
    });
}
