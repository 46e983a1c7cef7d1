#pragma once
// Where the receive dispatch delivers its notifications: the main window.

/// Implemented by the window that receives the link's notifications (WindowMessages.def, FcNotifications.h).
class INotificationTarget {
public:
    /// Called on the serial reader thread. Runs the handler of messageId on the window thread
    /// and returns only after it has run; the reader stays parked meanwhile, so the bridge's
    /// fields do not change under the handler. The window thread must keep dispatching these
    /// calls whenever it waits for the reader (closing the port).
    virtual void SendNotification(unsigned messageId) = 0;

protected:
    ~INotificationTarget() = default;
};
