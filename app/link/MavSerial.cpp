#include "MavSerial.h"

#include <cstdio>
#include <string>

#include "FcNotifications.h"
#include "LinkLogEvents.h"
#include "MavLinkBridge.h"
#include "MavlinkParser.h"
#include "NotificationTarget.h"
#include "SystemError.h"

namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::chrono::steady_clock::time_point TimeOfNs(std::int64_t ns) {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

}  // namespace

CMavSerial::CMavSerial() : m_relay([this](const CFrameRelay::Item& item) { Deliver(item); }) {}

CMavSerial::~CMavSerial() { StopAndClose(); }

bool CMavSerial::Connect(const std::string& device, int baud, bool overlapped) {
    // A failure that no system call reported (a rate refused before any) reads as code 0.
    ClearSystemError();
    const bool opened = CSerialEx2::Connect(device, baud, overlapped);
    if (m_pLog != nullptr) {
        const SystemError system = LastSystemError();
        std::string event = "open " + device + " " + std::to_string(baud) + " baud 8N1, DTR on" +
                            (overlapped ? ", reader thread: " : ": ");
        if (opened)
            event += "connected";
        else
            event += std::string("failed: ") + SerialErrorText(LastError()) + ", system error " +
                     std::to_string(system.code) + (system.code != 0 ? " " + system.name : "");
        LogEvent(event);
    }
    if (opened) return true;
    // Nothing will be received; a notification of the previous port may still be running.
    if (!IsConnected() && m_relay.Idle()) m_relay.Stop();
    return false;
}

bool CMavSerial::Disconnect() {
    // The reader may be waiting for room in a full queue: dropping what is queued lets it go.
    m_relay.Discard();
    const bool wasOpen = IsConnected();
    if (!CSerialEx2::Disconnect()) return false;
    if (wasOpen) LogEvent("closed the port: disconnected");
    m_relay.Discard();
    if (!m_relay.Idle()) return false;
    m_relay.Stop();
    return true;
}

bool CMavSerial::WriteToPort(const char* data, int length) {
    if (m_pLog == nullptr) return CSerialEx2::WriteToPort(data, length);
    // The frames as packed: STX, LEN, SEQ, SYS, COMP, MSG, payload, two checksum bytes.
    const auto now = std::chrono::steady_clock::now();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    int at = 0;
    while (data != nullptr && length - at >= 8 && bytes[at] == 0xFE) {
        char line[128];
        const std::size_t n = DescribeFrame("tx", bytes[at + 5], bytes[at + 3], bytes[at + 4],
                                            bytes[at + 2], bytes[at + 1], line, sizeof line);
        m_pLog->Record(now, std::string_view(line, n));
        at += 8 + bytes[at + 1];
    }
    if (at != length && length > 0)
        m_pLog->Record(now, "tx " + std::to_string(length) + " bytes that are not whole frames");
    const bool written = CSerialEx2::WriteToPort(data, length);
    if (!written)
        LogEvent(std::string("tx failed: ") + SerialErrorText(LastError()));
    return written;
}

void CMavSerial::LogEvent(std::string_view event) {
    if (m_pLog != nullptr) m_pLog->Record(std::chrono::steady_clock::now(), event);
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
        LogEvent("hang-up: the device is gone; the reader stops");
        item.linkLost = true;
        m_relay.Push(item);
        return;
    }
    if (length <= 0) return;
    MavlinkParseStatus status;
    const MavlinkChunkCounts counts = ParseMavlinkChunk(
        reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length), &item.frame,
        &status, [this, &item](const __mavlink_message& frame, std::size_t) {
            const std::int64_t now = NowNs();
            m_lastFrameNs.store(now);
            m_quality.OnGoodFrame(frame.sysid, frame.compid, frame.seq);
            if (m_pLog != nullptr) {
                char line[128];
                const std::size_t n = DescribeFrame("rx", frame.msgid, frame.sysid, frame.compid,
                                                    frame.seq, frame.len, line, sizeof line);
                m_pLog->Record(TimeOfNs(now), std::string_view(line, n));
            }
            m_relay.Push(item);
        });
    m_quality.OnRejectedFrames(counts.checksumErrors);
    if (counts.checksumErrors > 0 && m_pLog != nullptr)
        LogEvent("rejected " + std::to_string(counts.checksumErrors) +
                 " frames with a wrong checksum in a chunk of " + std::to_string(length) + " bytes");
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
