// The program: no command line of its own (Qt reads its own options, such as -platform).

#include "AssistantApp.h"

int main(int argc, char** argv) {
    CAssistantApp theApp;
    return ui::RunApplication(argc, argv, theApp);
}
