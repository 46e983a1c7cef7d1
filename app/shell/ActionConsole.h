#pragma once
// Where the text of a command-line action goes for a program of the window subsystem, which has
// no console of its own: to the standard streams when they lead somewhere (a console, a file, a
// pipe), to the console of the program that started it (a command prompt), and otherwise, started
// from a shortcut or Explorer, into a message box, so that a wrong option is seen.

#include <string>

#include "CommandLine.h"

/// The system's side of the choice; MainWin32.cpp has the Windows one. Window thread (the
/// program's only one at that point).
class ActionConsole {
public:
    virtual ~ActionConsole() = default;
    /// Whether standard output already leads somewhere: a console, a file, a pipe.
    virtual bool HasStandardOutput() = 0;
    /// Connects standard output and error to the console of the program that started this one;
    /// false when that program has none.
    virtual bool AttachParentConsole() = 0;
    /// Writes text to standard output, or to standard error when toError.
    virtual void Write(const std::string& text, bool toError) = 0;
    /// Shows text in a modal box with one OK button, as an error when isError, and returns once
    /// it is closed.
    virtual void ShowBox(const std::string& text, bool isError) = 0;
};

/// Puts text where console says it can be seen, as the file's comment describes, and returns
/// text's exit code.
int DeliverActionText(const ActionText& text, ActionConsole& console);
