#pragma once
// The application's serial link: received bytes go through the MAVLink parser to the bridge,
// and each decoded frame raises its notification on the main window. Final: its owner deletes it
// through this type.
//
// Threads: the reader thread of CSerialEx2 parses what arrives, takes the time of every good
// frame and counts what was lost, then queues the frame; the link's delivery thread hands the
// frames one at a time to the bridge and the window, waiting for each handler. So the reader
// keeps receiving while the window thread is busy, and the time of the last frame is when it
// arrived.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "FrameRelay.h"
#include "LinkLog.h"
#include "LinkQuality.h"
#include "SerialEx2.h"

class CMavLinkBridge;
class INotificationTarget;

class CMavSerial final : public CSerialEx2 {
public:
    CMavSerial();
    /// Stops the reader and closes the port if the owner has not (see CSerialEx2::StopAndClose),
    /// then the delivery thread; the owner must have closed the link with Disconnect while
    /// dispatching when a notification may be waiting for its thread.
    ~CMavSerial();

    /// Receives the notifications; not owned. Set by the owner before the port is opened; null
    /// drops the notifications (frames are still decoded).
    INotificationTarget* m_pMainDlg = nullptr;
    /// Decodes the frames; not owned, shared with the main window. Set by the owner before the
    /// port is opened; null drops the frames.
    CMavLinkBridge* m_pBridge = nullptr;
    /// Where the link records what it did (opens, closes, every frame each way, rejected bytes,
    /// hang-ups); not owned, outlives the link. Set by the owner before the port is opened;
    /// null (the default) records nothing.
    ILinkLog* m_pLog = nullptr;

    /// Owner's thread. CSerialEx2::Connect, with the delivery thread running while the port is
    /// open.
    bool Connect(const std::string& device, int baud, bool overlapped);
    /// Owner's thread. One step of closing, as CSerialEx2::Disconnect, which it extends: once the
    /// port is closed, frames received and not yet handled are dropped, and true comes only when
    /// no notification of this link runs any more (the delivery thread has ended). Repeat until true, dispatching between calls.
    bool Disconnect();

    /// Owner's thread. CSerialEx2::WriteToPort, with each frame of data recorded in m_pLog
    /// ("tx ...") before it is written, and a failure after.
    bool WriteToPort(const char* data, int length);

    /// Any thread. Records event in m_pLog, if there is one, as happening now.
    void LogEvent(std::string_view event);

    /// Any thread. When the reader parsed the last good frame, however long the window took to
    /// handle it; the moment the port was opened until the first one. A controller that stops
    /// sending shows as this growing old.
    std::chrono::steady_clock::time_point LastFrameTime() const;

    /// Any thread. What the reader has counted since this object was made: frames lost or
    /// spoiled on the way. Compare two readings to judge a span.
    LinkQuality Quality() const { return m_quality.Read(); }

private:
    /// Steady-clock nanoseconds of LastFrameTime; written by the reader, read by the window.
    std::atomic<std::int64_t> m_lastFrameNs{0};
    /// Written by the reader only.
    CLinkQualityCounter m_quality;

    /// Reader thread. Feeds the chunk to ParseMavlinkChunk; every good frame is timed, counted
    /// and queued for the delivery thread. A frame may span any number of chunks. A hang-up
    /// (length kLinkLost) is queued after the last frame.
    void OnDataReceived(const char* data, int length) override;
    /// Owner's thread, before each port opens: ResetMavlinkParser, so that a frame cut off by
    /// the previous connection (a cable pulled mid-frame) cannot swallow the new one's first
    /// answers; what the previous connection left undelivered is dropped.
    void OnPortOpening() override;
    /// Delivery thread. A frame goes to m_pBridge->HandleMessage and its update code, mapped by
    /// FcNotificationForUpdateKind, to m_pMainDlg->SendNotification, which returns after the
    /// handler ran; a hang-up raises WM_FC_LINK_LOST.
    void Deliver(const CFrameRelay::Item& item);

    /// Last: destroyed first, so that its thread ends before the members it uses.
    CFrameRelay m_relay;
};
