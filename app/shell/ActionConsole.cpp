#include "ActionConsole.h"

int DeliverActionText(const ActionText& text, ActionConsole& console) {
    if (console.HasStandardOutput() || console.AttachParentConsole()) {
        if (!text.out.empty()) console.Write(text.out, false);
        if (!text.err.empty()) console.Write(text.err, true);
    } else {
        console.ShowBox(text.boxText, text.exitCode != 0);
    }
    return text.exitCode;
}
