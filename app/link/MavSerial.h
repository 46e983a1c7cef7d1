#pragma once
// The application's serial link: received bytes go through the MAVLink parser to the bridge,
// and each decoded frame raises its notification on the main window. Final: its owner deletes it
// through this type.

#include <atomic>
#include <chrono>
#include <cstdint>

#include "SerialEx2.h"

class CMavLinkBridge;
class INotificationTarget;

class CMavSerial final : public CSerialEx2 {
public:
    CMavSerial() = default;
    /// Stops the reader and closes the port if the owner has not; see CSerialEx2::StopAndClose.
    ~CMavSerial();

    /// Receives the notifications; not owned. Set by the owner before the port is opened; null
    /// drops the notifications (frames are still decoded).
    INotificationTarget* m_pMainDlg = nullptr;
    /// Decodes the frames; not owned, shared with the main window. Set by the owner before the
    /// port is opened; null drops the frames.
    CMavLinkBridge* m_pBridge = nullptr;

    /// Any thread. When the last good frame arrived; the moment the port was opened until the
    /// first one. A controller that stops sending shows as this growing old.
    std::chrono::steady_clock::time_point LastFrameTime() const;

private:
    /// Steady-clock nanoseconds of LastFrameTime; written by the reader, read by the window.
    std::atomic<std::int64_t> m_lastFrameNs{0};

    /// Reader thread. Feeds the chunk to ParseMavlinkChunk; every good frame goes to
    /// m_pBridge->HandleMessage and its update code, mapped by FcNotificationForUpdateKind, to
    /// m_pMainDlg->SendNotification, which returns after the handler ran. A frame may span any
    /// number of chunks. A hang-up (length kLinkLost) raises WM_FC_LINK_LOST.
    void OnDataReceived(const char* data, int length) override;
    /// Owner's thread, before each port opens: ResetMavlinkParser, so that a frame cut off by
    /// the previous connection (a cable pulled mid-frame) cannot swallow the new one's first
    /// answers.
    void OnPortOpening() override;
};
