#pragma once
// The application object of the platform: the program's start routine hands it to
// RunApplication, which starts the user interface and calls InitInstance.

#include <string>

namespace ui {

class Dialog;

class WinApp {
public:
    virtual ~WinApp() = default;

    /// The program's own start, on the window thread once the platform runs. Return true to
    /// run the platform's message loop afterwards, false to end the process.
    virtual bool InitInstance() = 0;

    /// Names the company under which the application's settings would be kept. Nothing is ever
    /// stored: the platform only records the name (Qt: the organisation name).
    void SetRegistryKey(const std::string& company);

    /// The window that stands for the application while it runs; not owned.
    Dialog* m_pMainWnd = nullptr;
};

/// Starts the platform (Qt options in argv are Qt's own), runs app.InitInstance() and, if it
/// asks for it, the message loop. Returns the process exit code.
int RunApplication(int argc, char** argv, WinApp& app);

}  // namespace ui
