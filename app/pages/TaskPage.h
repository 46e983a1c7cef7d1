#pragma once
// The base of every task page: a white 830 x 390 child of its menu page that sends its requests
// to the request sink it is given (the main window).

#include <functional>
#include <string>

#include "Dialog.h"

class IRequestSink;

/// Why a run that waits for the controller ended before its result: the link is gone (unplugged,
/// closed, never made), or its port is still open but the controller has stopped sending.
enum class RunCut { LinkGone, ControllerSilent };

class CTaskPage : public ui::Dialog {
public:
    /// A hidden child of menu; lives as long as it. Its requests go to requests (null: it sends
    /// nothing). Window thread only.
    CTaskPage(ui::Dialog* menu, IRequestSink* requests);

    /// How the main window's confirmation of the page's last writes ended; the main window sets
    /// it while handling the page's write request.
    enum class WriteOutcome {
        NotConnected,  ///< no link: nothing was written
        Confirmed,     ///< the controller echoed every parameter written
        Unconfirmed,   ///< some writes got no echo: m_strUnconfirmed names them
    };
    WriteOutcome m_writeOutcome = WriteOutcome::NotConnected;
    std::string m_strUnconfirmed;  ///< UTF-8, the parameters without an echo, comma-separated

protected:
    /// Sizes the page 830 x 390 and gives it the white task-page background. Pages that
    /// override it call it first.
    void OnInitDialog() override;

    /// Sends request id (WindowMessages.def) to the request sink and returns once its handler has
    /// run; false when the page has no sink or the sink does not route id.
    bool SendRequest(unsigned id, ui::WPARAM wParam = 0, ui::LPARAM lParam = 0);

    /// Runs writes (which sends the page's write requests) with every parameter they write
    /// awaited until the controller echoes it, then says in a box how it ended: confirmed, the
    /// parameters left unconfirmed, or no link. confirmingPage is the page's kConfirming* value.
    void WriteConfirmed(unsigned confirmingPage, const std::function<void()>& writes);

private:
    IRequestSink* const m_pRequests;
};
