// Paints of the window thread come from its message loop: the system hands a window its
// WM_PAINT only when no sent, posted or input message is waiting, so that every invalidation
// made meanwhile is drawn in one paint. The reader's notifications are sent messages; a burst of
// frames in one read, or a stream faster than the window handles it, can keep the loop from
// reaching WM_PAINT for as long as it lasts. This keeps the picture no older than a frame of the
// display's refresh while that happens, and leaves the loop alone otherwise.

#include "Win32Window.h"

namespace ui::win32 {

namespace {

// The oldest an invalidated picture may get before it is drawn without waiting for the loop:
// two frames of a 60 Hz display.
constexpr DWORD kLongestPaintWaitMs = 33;

// Whether a paint has been pending since a notification ended, and since when (GetTickCount).
thread_local bool paintPending = false;
thread_local DWORD pendingSinceMs = 0;

}  // namespace

void NotePaintDispatched() { paintPending = false; }

void PaintIfOverdue(HWND topLevel) {
    const DWORD now = GetTickCount();
    if (!paintPending) {
        // Whether the notification left anything to draw: one look at the thread's queue.
        if ((HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) return;
        paintPending = true;
        pendingSinceMs = now;
        return;
    }
    if (now - pendingSinceMs < kLongestPaintWaitMs) return;
    // The loop has not got round to painting: everything of the window that waits is drawn in
    // one pass, as the loop would have drawn it.
    paintPending = false;
    RedrawWindow(topLevel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace ui::win32
