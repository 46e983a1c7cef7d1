// The Win32 Orvel window driven through one of a user's tasks against a controller on a COM
// port, for the end-to-end test on the Linux side (host/WindowsWindowTest.cpp), which holds the
// simulated controller and checks what reached it. The window is the real main window on the
// real serial port; message boxes are answered with OK as they open: by a scripted presenter,
// or with --real-boxes the system's own boxes, each looked at on the screen and closed with a
// mouse click on its OK button (with --shots NAME, each captured first, as NAME-1.png, NAME-2.png
// and so on). The program reports what the window showed, one line each, and "done" when the
// task is over. The window speaks Chinese, or with --lang en English; what the program waits
// for it finds through the catalogue, in either.
// Usage: win32_window_scenario COMn
//        connect|hold|sticks|level|selftest|altitude|refuse|unplug|rcpage|wait [SECONDS]
//        [--real-boxes [--shots NAME]] [--lang zh|en]
// (rcpage: the RC setup page shown for SECONDS, 60 unless told, for measuring the window's cost;
// no check. refuse: "abc" typed as the return altitude and written. wait: started before the
// port exists, the window connects by itself, twice, saying "waiting", "connected", "lost" with
// the reason, "connected" again.)

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ColorStaticST.h"
#include "FcTestDlg.h"
#include "GuiTestSupport.h"
#include "Language.h"
#include "MavSerial.h"
#include "OverviewDlg.h"
#include "RCSetupDlg.h"
#include "RealMessageBoxes.h"
#include "RtnDlg.h"
#include "Texts.h"
#include "Win32Api.h"
#include "Win32Window.h"
#include "WindowTesting.h"

namespace {

using gui_test::WaitUntil;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// As the windows' colours are written: 0x00BBGGRR.
std::string Hex(ui::Color colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x", unsigned{colour.Blue()},
                  unsigned{colour.Green()}, unsigned{colour.Red()});
    return text;
}

const char* LanguageName(texts::Language language) {
    return language == texts::Language::Chinese ? "Chinese" : "English";
}

void Click(ui::Dialog& page, int id) { page.Item<ui::Control>(id)->Click(); }

// The texts of the boxes shown so far, however they are answered.
using BoxTexts = std::function<std::vector<std::string>()>;

// The stick calibration: started, the sticks swept by the controller's side (it starts when it
// reads "recording"), ended once the page has seen both ends and the centre.
bool Sticks(CAssistantDlg& dlg, const BoxTexts& boxes) {
    dlg.ShowBasicsPage();
    CRCSetupDlg& rc = *dlg.m_pBasicsDlg->m_pRcDlg;
    Click(rc, CRCSetupDlg::kCalibrationButton);
    Say("recording");
    const bool swept = WaitUntil([&] {
        for (int i = 0; i < 4; ++i)
            if (rc.m_nChanMin[i] > 1000 || rc.m_nChanMax[i] < 2000 || rc.m_nChanCur[i] != 1500)
                return false;
        return true;
    });
    if (!swept) return false;
    Click(rc, CRCSetupDlg::kCalibrationButton);
    return WaitUntil([&] {
        const std::vector<std::string> texts = boxes();
        return !texts.empty() && texts.back() == texts::Text(texts::TextId::RcCalibrated);
    });
}

bool Level(CAssistantDlg& dlg) {
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    CAccSetupDlg& accel = *dlg.m_pBasicsDlg->m_pAccDlg;
    Click(accel, CAccSetupDlg::kSingleFaceButton);
    const bool ended = WaitUntil([&] {
        return accel.Item<ui::Control>(CAccSetupDlg::kSingleFaceButton)->IsWindowEnabled() &&
               !accel.GetDlgItemText(CAccSetupDlg::kResultLabel).empty();
    });
    const auto* result = accel.Item<CColorStaticST>(CAccSetupDlg::kResultLabel);
    Say("result " + result->GetWindowText() + " " + Hex(result->GetBkColor().value_or(ui::kBlack)));
    return ended;
}

bool SelfTest(CAssistantDlg& dlg) {
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kSelfTestTab);
    CFcTestDlg& test = *dlg.m_pAdvDlg->m_pFcTestDlg;
    Click(test, CFcTestDlg::kStartButton);
    // The test ends when its timer has run out and the verdicts stand.
    const bool answered = WaitUntil([&] {
        const std::string gps = test.GetDlgItemText(CFcTestDlg::kGpsVerdict);
        return !test.HasTimer(CFcTestDlg::kTestTimer) && !gps.empty() &&
               gps != texts::Text(texts::TextId::VerdictTesting);
    });
    const auto* gps = test.Item<CColorStaticST>(CFcTestDlg::kGpsVerdict);
    Say("gps " + gps->GetWindowText() + " " + Hex(gps->GetTextColor()));
    return answered;
}

bool Altitude(CAssistantDlg& dlg) {
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kReturnTab);
    CRtnDlg& rtn = *dlg.m_pAdvDlg->m_pRtnDlg;
    rtn.SetDlgItemText(CRtnDlg::kAltitudeEdit, "25");
    Click(dlg, CAssistantDlg::kWriteButton);
    const bool confirmed =
        WaitUntil([&] { return !rtn.GetDlgItemText(CRtnDlg::kResultLabel).empty(); });
    Say("written " + rtn.GetDlgItemText(CRtnDlg::kResultLabel));
    return confirmed;
}

// A return altitude that is not a number: refused in a box, the controller's value shown again.
bool Refuse(CAssistantDlg& dlg, const BoxTexts& boxes) {
    dlg.ShowAdvancedPage();
    dlg.m_pAdvDlg->SelectTab(CAdvDlg::kReturnTab);
    CRtnDlg& rtn = *dlg.m_pAdvDlg->m_pRtnDlg;
    WaitUntil([&] { return !rtn.GetDlgItemText(CRtnDlg::kAltitudeEdit).empty(); });
    rtn.SetDlgItemText(CRtnDlg::kAltitudeEdit, "abc");
    Click(dlg, CAssistantDlg::kWriteButton);
    const bool refused = WaitUntil([&] { return !boxes().empty(); });
    Say("altitude " + rtn.GetDlgItemText(CRtnDlg::kAltitudeEdit));
    return refused;
}

// A level calibration the unplugged controller cuts off: the page says so and the window still
// answers the user (a click on the Overview shows it).
bool Unplug(CAssistantDlg& dlg) {
    dlg.ShowBasicsPage();
    dlg.m_pBasicsDlg->SelectTab(CBasicsDlg::kAccelTab);
    CAccSetupDlg& accel = *dlg.m_pBasicsDlg->m_pAccDlg;
    Click(accel, CAccSetupDlg::kSingleFaceButton);
    Say("started");
    const bool ended = WaitUntil([&] {
        return !dlg.m_bConnected &&
               accel.Item<ui::Control>(CAccSetupDlg::kSingleFaceButton)->IsWindowEnabled();
    });
    Say("result " + accel.GetDlgItemText(CAccSetupDlg::kResultLabel));
    Click(dlg, CAssistantDlg::kOverviewButton);
    Say(std::string("overview ") + (dlg.m_pOverviewDlg->IsWindowVisible() ? "shown" : "hidden"));
    Say("link " + dlg.GetDlgItemText(CAssistantDlg::kLinkStateLabel));
    return ended;
}

// Started on a port that is not there yet: it connects by itself when the port appears, and
// again when it comes back after the controller is gone.
bool Wait(CAssistantDlg& dlg) {
    const auto connected = [&] { return dlg.m_bConnected; };
    for (int round = 0; round < 2; ++round) {
        // The controller's side takes its time: a few of the helpers' waits.
        bool came = false;
        for (int wait = 0; wait < 4 && !came; ++wait) came = WaitUntil(connected);
        if (!came) return false;
        Say("connected");
        if (round == 1) break;
        bool gone = false;
        for (int wait = 0; wait < 4 && !gone; ++wait)
            gone = WaitUntil([&] { return !dlg.m_bConnected && !dlg.m_pSerial->IsConnected(); });
        if (!gone) return false;
        Say("lost " + dlg.GetDlgItemText(CAssistantDlg::kLinkProblemLabel));
    }
    gui_test::Pause(1500);  // the burst sent
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // the lines as they are, UTF-8, "\n"
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto real = std::find(args.begin(), args.end(), "--real-boxes");
    const bool realBoxes = real != args.end();
    if (realBoxes) args.erase(real);
    std::string shots;
    const auto shotsOption = std::find(args.begin(), args.end(), "--shots");
    if (shotsOption != args.end() && std::next(shotsOption) != args.end()) {
        shots = *std::next(shotsOption);
        args.erase(shotsOption, shotsOption + 2);
    }
    std::optional<texts::Language> language = texts::Language::Chinese;
    const auto langOption = std::find(args.begin(), args.end(), "--lang");
    if (langOption != args.end()) {
        language = std::next(langOption) != args.end()
                       ? texts::LanguageNamed(*std::next(langOption))
                       : std::nullopt;
        args.erase(langOption, std::min(langOption + 2, args.end()));
    }
    if (args.size() < 2 || args.size() > 3 || (!shots.empty() && !realBoxes) || !language) {
        std::fputs(
            "usage: win32_window_scenario COMn "
            "connect|hold|sticks|level|selftest|altitude|refuse|unplug|rcpage|wait "
            "[SECONDS] [--real-boxes [--shots NAME]] [--lang zh|en]\n",
            stderr);
        return 2;
    }
    const std::string task = args[1];
    ui::win32::StartPlatform();
    // The language asked for, whatever the user's UI language, so that the caller knows what
    // the window says.
    texts::SetLanguage(*language);
    std::optional<gui_test::ScriptedMessageBoxes> scripted;
    std::optional<RealMessageBoxes> shown;
    BoxTexts boxTexts;
    if (realBoxes) {
        std::function<std::wstring(std::size_t, const std::string&)> shotPath;
        if (!shots.empty())
            shotPath = [&](std::size_t index, const std::string&) {
                return ui::win32::ToWide(shots + "-" + std::to_string(index + 1) + ".png");
            };
        shown.emplace(shotPath);
        boxTexts = [&] { return shown->Texts(); };
    } else {
        scripted.emplace();
        boxTexts = [&] { return scripted->texts; };
    }
    int result = 1;
    {
        CAssistantDlg dlg([] { return std::vector<SerialPortInfo>{}; }, args[0]);
        dlg.Create();
        if (task == "wait") {
            if (!gui_test::ShowOnScreen(dlg) || !gui_test::WaitForStartUpAttempt(dlg)) return 1;
            Say("waiting " + dlg.GetDlgItemText(CAssistantDlg::kLinkProblemLabel));
            const bool ok = Wait(dlg);
            Say(ok ? "done" : "failed");
            return ok ? 0 : 1;
        }
        if (!gui_test::ShowOnScreen(dlg) || !gui_test::WaitForStartUpAttempt(dlg) ||
            !dlg.m_bConnected) {
            Say("not connected: " + dlg.GetDlgItemText(CAssistantDlg::kLinkProblemLabel));
            return 1;
        }
        Say("connected");
        bool ok = false;
        if (task == "connect") {
            gui_test::Pause(1500);
            ok = true;
        } else if (task == "hold") {
            gui_test::Pause(15000);  // the port held while a second window tries it
            ok = true;
        } else if (task == "sticks") {
            ok = Sticks(dlg, boxTexts);
        } else if (task == "level") {
            ok = Level(dlg);
        } else if (task == "selftest") {
            ok = SelfTest(dlg);
        } else if (task == "altitude") {
            ok = Altitude(dlg);
        } else if (task == "refuse") {
            ok = Refuse(dlg, boxTexts);
        } else if (task == "unplug") {
            ok = Unplug(dlg);
        } else if (task == "rcpage") {
            // The program's own loop, as Orvel runs it, for a minute or as long as asked.
            const int seconds = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 60;
            dlg.ShowBasicsPage();
            Say("rc page");
            dlg.PostCall([] { PostQuitMessage(0); }, seconds * 1000);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) ui::win32::DispatchLoopMessage(msg);
            ok = true;
        }
        if (shown) {
            // Each box with how it was drawn and closed.
            for (const SeenMessageBox& box : shown->Finish()) {
                Say("box " + box.text);
                Say(std::string("real box: ") +
                    (box.drawing.empty() ? LanguageName(*language) + std::string(" glyphs")
                                         : box.drawing) +
                    ", " + (box.closedByClick ? "closed by a click" : "not closed by a click"));
            }
        } else {
            for (const std::string& text : scripted->texts) Say("box " + text);
        }
        Say(ok ? "done" : "failed");
        result = ok ? 0 : 1;
    }
    return result;
}
