#pragma once
// The identifiers of the application's window messages, made from their list
// (WindowMessages.def): the notifications the receive path raises on the main window (WM_FC_…)
// and the requests the pages send it (WM_REQ_…).

/// The side that sends a message.
enum class MessageSender {
    Controller,  ///< the receive path, after a frame of the controller
    Link,        ///< the receive path, on an event of the link itself
    Page,        ///< a page, asking the main window to act
};

#define ORVEL_MESSAGE(id, name, sender, handler) inline constexpr unsigned name = id;
#include "WindowMessages.def"

/// The pages a WM_REQ_CONFIRM_WRITES names in its wParam: where the outcome goes.
inline constexpr unsigned kConfirmingVoltagePage = 1;
inline constexpr unsigned kConfirmingGainsPage = 2;
inline constexpr unsigned kConfirmingFramePage = 3;
