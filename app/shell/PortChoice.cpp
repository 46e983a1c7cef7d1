// The port the user chooses in the window, and the watch for the controller's port while there
// is no link: a controller plugged in (or replugged) connects by itself, as at start-up.
//
// The watch reads the port list again every kPortWatchMs, which works on every system, Wine and
// pseudo-terminals included; Windows also reports a COM port's arrival at once (WM_DEVICECHANGE,
// OnDevicesChanged), which makes the look then.

#include <string>

#include "AssistantDlg.h"
#include "PortListDlg.h"
#include "PortNames.h"

std::string CAssistantDlg::PortSeen(const std::string& device) {
    if (device.empty()) return {};
    const std::string presence = PortPresence(device);
    return presence.empty() ? std::string() : device + '\n' + presence;
}

void CAssistantDlg::OpenPortList() {
    if (m_pPortListDlg == nullptr) return;
    m_pPortListDlg->Refresh(m_bConnected ? m_strLinkDevice : m_strNamedPort);
    m_pPortListDlg->MoveWindow(kContentArea);
    m_pPortListDlg->ShowWindow(true);
}

void CAssistantDlg::ClosePortList() {
    if (m_pPortListDlg != nullptr) m_pPortListDlg->ShowWindow(false);
}

void CAssistantDlg::ConnectChosenPort(const std::string& device) {
    m_strNamedPort = device;
    if (m_bConnected && m_strLinkDevice == device) {
        ClosePortList();
        return;
    }
    if (m_bConnected) CloseLinkShown();
    // Connect: the user's own attempt, which also ends a Disconnect.
    ToggleConnection();
}

void CAssistantDlg::OnDevicesChanged() {
    // Whatever changed, the port is looked at afresh: a controller that left and came back
    // between two looks has the same name and may have the same device.
    m_strSeenPort.clear();
    m_nAutoAttemptsLeft = 0;
    WatchForPort();
}

void CAssistantDlg::WatchForPort() {
    if (m_bConnected || m_bUserDisconnected || m_bStartUpAttemptPending || m_bAttempting) return;
    const std::string seen = PortSeen(FindFlightControllerPort());
    if (seen.empty()) {
        m_strSeenPort.clear();
        m_nAutoAttemptsLeft = 0;
        return;
    }
    if (seen != m_strSeenPort) m_nAutoAttemptsLeft = kAutoAttempts;
    if (m_nAutoAttemptsLeft == 0) return;
    --m_nAutoAttemptsLeft;
    ConnectByItself();
    Invalidate();
}
