#include "MavSerial.h"

#include "FcNotifications.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "NotificationTarget.h"

namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CMavSerial::CMavSerial() : m_relay([this](const CFrameRelay::Item& item) { Deliver(item); }) {}

CMavSerial::~CMavSerial() { StopAndClose(); }

bool CMavSerial::Connect(const std::string& device, int baud, bool overlapped) {
    if (CSerialEx2::Connect(device, baud, overlapped)) return true;
    // Nothing will be received; a notification of the previous port may still be running.
    if (!IsConnected() && m_relay.Idle()) m_relay.Stop();
    return false;
}

bool CMavSerial::Disconnect() {
    // The reader may be waiting for room in a full queue: dropping what is queued lets it go.
    m_relay.Discard();
    if (!CSerialEx2::Disconnect()) return false;
    m_relay.Discard();
    if (!m_relay.Idle()) return false;
    m_relay.Stop();
    return true;
}

void CMavSerial::OnPortOpening() {
    ResetMavlinkParser();
    m_relay.Discard();
    m_relay.Start();
    m_quality.OnPortOpening();
    m_lastFrameNs.store(NowNs());
}

std::chrono::steady_clock::time_point CMavSerial::LastFrameTime() const {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_lastFrameNs.load()));
}

void CMavSerial::OnDataReceived(const char* data, int length) {
    CFrameRelay::Item item{};
    if (length == kLinkLost) {
        item.linkLost = true;
        m_relay.Push(item);
        return;
    }
    if (length <= 0) return;
    MavlinkParseStatus status;
    const MavlinkChunkCounts counts = ParseMavlinkChunk(
        reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length), &item.frame,
        &status, [this, &item](const __mavlink_message& frame, std::size_t) {
            m_lastFrameNs.store(NowNs());
            m_quality.OnGoodFrame(frame.sysid, frame.compid, frame.seq);
            m_relay.Push(item);
        });
    m_quality.OnRejectedFrames(counts.checksumErrors);
}

void CMavSerial::Deliver(const CFrameRelay::Item& item) {
    if (item.linkLost) {
        if (m_pMainDlg != nullptr) m_pMainDlg->SendNotification(WM_FC_LINK_LOST);
        return;
    }
    if (m_pBridge == nullptr) return;
    const __mavlink_message& frame = item.frame;
    m_pBridge->HandleMessage(&frame);
    const unsigned notification = FcNotificationForUpdateKind(m_pBridge->m_UpdateKind);
    if (m_pMainDlg == nullptr) return;
    if (notification != 0) m_pMainDlg->SendNotification(notification);
    if (frame.msgid == MAVLINK_MSG_ID_PARAM_VALUE)
        m_pMainDlg->SendNotification(WM_FC_PARAM_ECHO);
    else if (frame.msgid == MAVLINK_MSG_ID_COMMAND_ACK)
        m_pMainDlg->SendNotification(WM_FC_COMMAND_ACK);
}
