// Screenshots of the pages of the Win32 build with live data, for looking at them and for setting
// them beside the Linux ones: the main window connected through a COM port to the simulated
// controller (orvel-sim on the Linux side, linked into the Wine prefix as that port), each page
// shown as a user opens it, captured from the screen. Writes overview.png, rc-setup.png,
// advanced.png, accelerometer.png, compass.png, self-test.png, frame.png, sensitivity.png,
// voltage.png, return.png, return-written.png and port-list.png (the box of the serial ports).
// Usage: win32_page_shots COMn OUTPUT_DIRECTORY [zh|en]   (en: the images in English; the
// window's own texts follow their catalogue)

#include <cstdio>
#include <functional>
#include <string>

#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "FcTestDlg.h"
#include "Language.h"
#include "Texts.h"
#include "OverviewDlg.h"
#include "RCSetupDlg.h"
#include "RtnDlg.h"
#include "ScreenPng.h"
#include "VoltageDlg.h"
#include "Win32Api.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace {

bool Capture(CAssistantDlg& dlg, const std::string& out, const char* name) {
    gui_test::Pause(300);  // everything pending drawn
    const std::string path = out + "\\" + name;
    if (!SaveScreenPng(dlg.Native().Handle(), ui::win32::ToWide(path))) {
        std::fprintf(stderr, "win32_page_shots: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string language = argc == 4 ? argv[3] : "zh";
    if ((argc != 3 && argc != 4) || (language != "zh" && language != "en")) {
        std::fprintf(stderr, "usage: win32_page_shots COMn OUTPUT_DIRECTORY [zh|en]\n");
        return 2;
    }
    const std::string out = argv[2];
    ui::win32::StartPlatform();
    // The window's language: Chinese unless asked, whatever the user's UI language.
    texts::SetLanguage(language == "en" ? texts::Language::English : texts::Language::Chinese);
    // A machine's list as users have it, the named port among others, with the names that
    // Windows of the window's language gives its own drivers' ports (a vendor's driver names
    // its own in English everywhere).
    const std::string named = argv[1];
    const bool chinese = language == "zh";
    CAssistantDlg dlg(
        [named, chinese] {
            return std::vector<SerialPortInfo>{
                {"COM1", chinese ? "通信端口 (COM1)" : "Communications Port (COM1)"},
                {"COM3", "USB-SERIAL CH340 (COM3)"},
                {named, (chinese ? "USB 串行设备 (" : "USB Serial Device (") + named + ")"}};
        },
        named);
    dlg.Create();
    dlg.MoveWindow({0, 0, 850, 600});
    if (!gui_test::ShowOnScreen(dlg) ||
        !gui_test::WaitUntil([&] { return !dlg.IsStartUpAttemptPending(); }) || !dlg.m_bConnected) {
        std::fprintf(stderr, "win32_page_shots: the window did not connect on %s\n", argv[1]);
        return 1;
    }
    // The controller's sticks as the simulator's script holds them, and its reports.
    gui_test::WaitUntil([&] { return dlg.m_nFwVersion != 0; });
    gui_test::WaitUntil([&] {
        return dlg.m_pOverviewDlg->GetDlgItemText(COverviewDlg::kRollValue) == std::string("1750");
    });
    gui_test::WaitUntil([&] {
        return dlg.m_pOverviewDlg->GetDlgItemText(COverviewDlg::kPressureValue) !=
               std::string("N/A");
    });
    bool ok = Capture(dlg, out, "overview.png");
    dlg.ShowBasicsPage();
    gui_test::WaitUntil([&] {
        return dlg.m_pBasicsDlg->m_pRcDlg->GetDlgItemText(CRCSetupDlg::kModeValue) ==
               std::string("1450");
    });
    ok = Capture(dlg, out, "rc-setup.png") && ok;
    dlg.ShowAdvancedPage();
    ok = Capture(dlg, out, "advanced.png") && ok;

    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    ok = Capture(dlg, out, "accelerometer.png") && ok;
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kCompassTab);
    ok = Capture(dlg, out, "compass.png") && ok;

    // The self-test against the controller's forced fault (orvel-sim --prearm).
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kSelfTestTab);
    CFcTestDlg& selfTest = *dlg.m_pAdvDlg->m_pFcTestDlg;
    selfTest.OnCommand(CFcTestDlg::kStartButton);
    gui_test::WaitUntil([&] {
        return selfTest.GetDlgItemText(CFcTestDlg::kCompassVerdict) ==
               std::string(texts::Text(texts::TextId::VerdictInterference));
    });
    gui_test::Pause(3000);  // the test's settling ticks
    ok = Capture(dlg, out, "self-test.png") && ok;

    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kFrameTab);
    ok = Capture(dlg, out, "frame.png") && ok;
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kSensitivityTab);
    ok = Capture(dlg, out, "sensitivity.png") && ok;
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kVoltageTab);
    gui_test::WaitUntil([&] {
        return !dlg.m_pAdvDlg->m_pVoltageDlg->GetDlgItemText(CVoltageDlg::kPresentValue).empty();
    });
    ok = Capture(dlg, out, "voltage.png") && ok;
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kReturnTab);
    ok = Capture(dlg, out, "return.png") && ok;
    dlg.m_pAdvDlg->m_pRtnDlg->SetDlgItemText(CRtnDlg::kAltitudeEdit, std::string("25"));
    dlg.OnCommand(CAssistantDlg::kWriteButton);
    gui_test::WaitUntil([&] {
        return dlg.m_pAdvDlg->m_pRtnDlg->GetDlgItemText(CRtnDlg::kResultLabel) ==
               texts::Format(texts::TextId::AltitudeConfirmed, 25);
    });
    ok = Capture(dlg, out, "return-written.png") && ok;
    // The box of the serial ports, opened from the status bar, the link's port marked.
    dlg.Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    ok = Capture(dlg, out, "port-list.png") && ok;
    return ok ? 0 : 1;
}
