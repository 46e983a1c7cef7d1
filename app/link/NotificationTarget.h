#pragma once
// Where the serial link delivers the notifications it raises after each decoded frame.

/// Called on the serial reader thread; SendNotification returns only after the handler of
/// messageId (a WM_FC_ identifier) has run on the window thread. Not owned by the link.
class INotificationTarget {
public:
    virtual void SendNotification(unsigned messageId) = 0;

protected:
    ~INotificationTarget() = default;
};
