// Waiting on the window thread while the messages that are no user input keep being handled.

#include <chrono>

#include "ColorStaticST.h"
#include "Dispatching.h"
#include "Win32Api.h"
#include "Win32Window.h"

namespace ui {

void RepeatWhileDispatching(const std::function<bool()>& step, int pauseMs) {
    using Clock = std::chrono::steady_clock;
    while (!step()) {
        const auto until = Clock::now() + std::chrono::milliseconds(pauseMs);
        for (;;) {
            MSG msg;
            // Posted messages (timers among them), paint and sent messages; keys and the mouse
            // wait in the queue, so no new command starts meanwhile.
            while (PeekMessageW(&msg, nullptr, 0, 0,
                                PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return;
                }
                win32::DispatchLoopMessage(msg);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) break;
            RedrawChangedStatics();  // what step set, when it runs outside any window's message
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left),
                                        QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE | QS_TIMER, 0);
        }
    }
}

}  // namespace ui
