#include "MavSerial.h"

#include "FcNotifications.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "NotificationTarget.h"

CMavSerial::~CMavSerial() { StopAndClose(); }

namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void CMavSerial::OnPortOpening() {
    ResetMavlinkParser();
    m_lastFrameNs.store(NowNs());
}

std::chrono::steady_clock::time_point CMavSerial::LastFrameTime() const {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_lastFrameNs.load()));
}

void CMavSerial::OnDataReceived(const char* data, int length) {
    if (length == kLinkLost) {
        if (m_pMainDlg != nullptr) m_pMainDlg->SendNotification(WM_FC_LINK_LOST);
        return;
    }
    if (length <= 0) return;
    __mavlink_message message;
    MavlinkParseStatus status;
    // Each good frame is decoded and notified while the chunk is parsed, so the window sees the
    // frames in arrival order and the bridge's fields of one frame at a time.
    ParseMavlinkChunk(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length),
                      &message, &status, [this](const __mavlink_message& frame, std::size_t) {
                          m_lastFrameNs.store(NowNs());
                          if (m_pBridge == nullptr) return;
                          m_pBridge->HandleMessage(&frame);
                          const unsigned notification =
                              FcNotificationForUpdateKind(m_pBridge->m_UpdateKind);
                          if (m_pMainDlg == nullptr) return;
                          if (notification != 0) m_pMainDlg->SendNotification(notification);
                          if (frame.msgid == MAVLINK_MSG_ID_PARAM_VALUE)
                              m_pMainDlg->SendNotification(WM_FC_PARAM_ECHO);
                          else if (frame.msgid == MAVLINK_MSG_ID_COMMAND_ACK)
                              m_pMainDlg->SendNotification(WM_FC_COMMAND_ACK);
                      });
}
