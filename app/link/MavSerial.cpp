#include "MavSerial.h"

#include "FcNotifications.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "NotificationTarget.h"

CMavSerial::~CMavSerial() { StopAndClose(); }

void CMavSerial::OnDataReceived(const char* data, int length) {
    if (length == kLinkLost) {
        if (m_pMainDlg != nullptr) m_pMainDlg->SendNotification(WM_FC_LINK_LOST);
        return;
    }
    for (int i = 0; i < length; ++i) {
        __mavlink_message message;
        MavlinkParseStatus status;
        if (ParseMavlinkByte(static_cast<std::uint8_t>(data[i]), &message, &status) != 1) continue;
        if (m_pBridge == nullptr) continue;
        m_pBridge->HandleMessage(&message);
        const unsigned notification = FcNotificationForUpdateKind(m_pBridge->m_UpdateKind);
        if (notification != 0 && m_pMainDlg != nullptr) m_pMainDlg->SendNotification(notification);
    }
}
