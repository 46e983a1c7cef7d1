// orvel-demo: Orvel against a simulated flight controller, for trying it without the hardware.
// The controller runs in this process on a new pseudo-terminal; the application is the Orvel
// program's own, which finds the controller's port by its name and opens it through the same
// serial library as the real one. The controller stops when the window closes. The demo has no
// options of its own (Qt's, such as -platform, are Qt's). Windows has its own (DemoMainWin32.cpp).

#include <cstdio>
#include <string>

#include "AssistantApp.h"
#include "DemoController.h"

int main(int argc, char** argv) {
    DemoController controller;
    std::string error;
    if (!controller.Start(&error)) {
        std::fprintf(stderr, "orvel-demo: cannot start the simulated flight controller: %s\n",
                     error.c_str());
        return 1;
    }
    std::printf("orvel-demo: simulated flight controller on %s\n",
                controller.Controller().SlavePath().c_str());
    std::fflush(stdout);

    CAssistantApp theApp(controller.Ports());
    const int exitCode = ui::RunApplication(argc, argv, theApp);
    controller.Stop();
    return exitCode;
}
