#pragma once
// The application object: runs the main window modally for the life of the process.

#include "Application.h"

class CAssistantApp : public ui::WinApp {
public:
    /// Runs the main window until it closes; returns false, so no further loop runs and the
    /// process ends. Window thread.
    bool InitInstance() override;
};
