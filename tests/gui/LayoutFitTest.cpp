// Every text of the window in the control that shows it, in both languages at 100, 150 and 200 %:
// measured in the control's own font as the platform draws it (TextFit.h), plus what the kind of
// control draws around its text, against the control's size. One walker over every page and box
// of the window as the program makes it, for the texts the tables give; one table for the texts
// the handlers set while the program runs, with the widest values they can be given.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AccSetupDlg.h"
#include "AdvDlg.h"
#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "CompassDlg.h"
#include "FcTestDlg.h"
#include "FrameSetupDlg.h"
#include "GuiTestSupport.h"
#include "OverviewDlg.h"
#include "Language.h"
#include "PortListDlg.h"
#include "RCSetupDlg.h"
#include "RtnDlg.h"
#include "SensetiveDlg.h"
#include "StandardControls.h"
#include "TextFit.h"
#include "Texts.h"
#include "VoltageDlg.h"
#include "WindowTesting.h"

namespace {

using texts::Language;
using texts::TextId;

// The largest control id of any window's table.
constexpr int kLastControlId = 4000;

enum class Page {
    Main, Overview, Basics, Frame, Sensitivity, Rc, Accel, Compass,
    Advanced, Voltage, SelfTest, Return, PortList,
};

// What a kind of control draws around its text, in layout pixels a side.
struct Margins {
    int horizontal = 0;
    int vertical = 0;
    int extraLeft = 0;  // a group box's title: its indent and gap before the text
};

struct Tab {
    int tab;
    Page page;
    ui::Dialog* window;
};

struct Where {
    Page page;
    Language language;
    double scale;
};

const char* PageName(Page page) {
    static const char* const names[] = {
        "main window", "overview", "basics", "frame", "sensitivity", "RC", "accelerometer",
        "compass", "advanced", "voltage", "self-test", "return", "port list",
    };
    return names[static_cast<int>(page)];
}

const char* LanguageName(Language language) {
    return language == Language::English ? "English" : "Chinese";
}

// The catalogue's id of a text shown in the language, for naming it in a failure.
std::optional<TextId> IdOfText(const std::string& text, Language language) {
    for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
        if (text == texts::Text(static_cast<TextId>(i), language)) return static_cast<TextId>(i);
    }
    return std::nullopt;
}

// The words of a text that must not break inside: runs of Latin letters, digits and signs
// between spaces. A run with a CJK character in it may break between characters.
std::vector<std::string> UnbreakableWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool ascii = true;
    const auto flush = [&] {
        if (!word.empty() && ascii) words.push_back(word);
        word.clear();
        ascii = true;
    };
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            flush();
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        word += c;
    }
    flush();
    return words;
}

std::optional<Margins> MarginsOf(const ui::Control& control) {
    if (dynamic_cast<const CColorStaticST*>(&control) != nullptr) return Margins{};
    // Its one-pixel outline.
    if (dynamic_cast<const CButtonST*>(&control) != nullptr) return Margins{1, 1};
    // The system's raised frame and focus rectangle.
    if (dynamic_cast<const ui::PushButton*>(&control) != nullptr) return Margins{3, 2};
    // The sunken border and the text's margin inside it.
    if (dynamic_cast<const ui::Edit*>(&control) != nullptr) return Margins{3, 1};
    // The title's indent (8) and gap (3) before it, its gap after it and the frame's line.
    if (dynamic_cast<const ui::Frame*>(&control) != nullptr) return Margins{0, 0, 8 + 3 + 3 + 1};
    return std::nullopt;  // no text of its own: pictures, bitmap buttons, sliders, arrows
}

// A margin at scale: whole device pixels, a one-pixel line staying one pixel at 150 %.
int Device(int layoutPixels, double scale) { return static_cast<int>(layoutPixels * scale); }

// Checks one text as control shows it; text id names it in a failure.
void ExpectFits(const ui::Control& control, const std::string& text, std::optional<TextId> id,
                const Where& where) {
    const std::optional<Margins> margins = MarginsOf(control);
    if (!margins || text.empty()) return;
    const gui_test::Room room = gui_test::RoomOf(control);
    const int width = room.width - 2 * Device(margins->horizontal, where.scale) -
                      Device(margins->extraLeft, where.scale);
    const int height = room.height - 2 * Device(margins->vertical, where.scale);
    const gui_test::TextExtent extent = gui_test::MeasureText(control, text, width);
    std::ostringstream place;
    place << "control " << control.GetDlgCtrlID() << " of the " << PageName(where.page)
          << ", text id ";
    if (id) {
        place << static_cast<int>(*id);
    } else {
        place << "(none)";
    }
    place << " \"" << text << "\", " << LanguageName(where.language) << ", "
          << where.scale * 100 << " %: ";
    const bool isStatic = dynamic_cast<const CColorStaticST*>(&control) != nullptr;
    const bool multiLine = isStatic && height >= 2 * extent.lineHeight;
    const bool isFrame = dynamic_cast<const ui::Frame*>(&control) != nullptr;
    if (!multiLine) {
        EXPECT_LE(extent.width, width) << place.str() << "text " << extent.width
                                       << " px wide in " << width << " px";
        if (isFrame) return;
        // A static's text hangs from its top, unless centred; every other kind centres it.
        const bool fromTop = isStatic && static_cast<const CColorStaticST&>(control).GetAlignment() !=
                                             ui::TextAlign::Centre;
        const int lineTop = fromTop ? 0 : (height - extent.lineHeight) / 2;
        EXPECT_TRUE(lineTop + extent.inkTop >= 0 && lineTop + extent.inkBottom <= height)
            << place.str() << "text's glyphs from " << lineTop + extent.inkTop << " to "
            << lineTop + extent.inkBottom << " px in " << height << " px";
        return;
    }
    EXPECT_LE(extent.wrappedHeight, height)
        << place.str() << "wrapped text " << extent.wrappedHeight << " px high in " << height
        << " px (" << width << " px wide)";
    for (const std::string& word : UnbreakableWords(text)) {
        const int wordWidth = gui_test::MeasureText(control, word, width).width;
        EXPECT_LE(wordWidth, width) << place.str() << "the word \"" << word << "\", "
                                    << wordWidth << " px, split in " << width << " px";
    }
}

// ---- The texts the handlers set while the program runs ----

// The widest values each conversion can be given: the return altitude at the largest the page
// takes, the countdowns' starts, the longest names of ports.
constexpr const char* kLongestPortName = "ttyUSB15";
constexpr const char* kLongestPortRow =
    "/dev/ttyUSB15    Silicon Labs CP2102 USB to UART Bridge Controller (ttyUSB15)";

struct RunTimeText {
    TextId id;
    Page page;
    int control;
    std::function<std::string()> text;  // the text as the handler makes it, worst case
};

std::function<std::string()> Plain(TextId id) {
    return [id] { return std::string(texts::Text(id)); };
}

const std::vector<RunTimeText>& RunTimeTexts() {
    using A = CAssistantDlg;
    static const std::vector<RunTimeText> rows = {
        // The link's state and what went wrong with it, in the status bar.
        {TextId::SearchingPort, Page::Main, A::kLinkStateLabel, Plain(TextId::SearchingPort)},
        {TextId::NoPortFound, Page::Main, A::kLinkStateLabel, Plain(TextId::NoPortFound)},
        {TextId::TryingPort, Page::Main, A::kLinkStateLabel,
         [] { return texts::Format(TextId::TryingPort, kLongestPortName); }},
        {TextId::SendTimedOut, Page::Main, A::kLinkStateLabel, Plain(TextId::SendTimedOut)},
        {TextId::Connected, Page::Main, A::kLinkStateLabel, Plain(TextId::Connected)},
        {TextId::Disconnected, Page::Main, A::kLinkStateLabel, Plain(TextId::Disconnected)},
        {TextId::NoResponse, Page::Main, A::kLinkStateLabel, Plain(TextId::NoResponse)},
        {TextId::HeldByOtherOrvel, Page::Main, A::kLinkProblemLabel,
         Plain(TextId::HeldByOtherOrvel)},
        {TextId::ControllerUnplugged, Page::Main, A::kLinkProblemLabel,
         Plain(TextId::ControllerUnplugged)},
        {TextId::ControllerSilent, Page::Main, A::kLinkProblemLabel,
         Plain(TextId::ControllerSilent)},
        {TextId::NoController, Page::Main, A::kLinkProblemLabel, Plain(TextId::NoController)},
        {TextId::PortMissing, Page::Main, A::kLinkProblemLabel, Plain(TextId::PortMissing)},
        {TextId::PortBusy, Page::Main, A::kLinkProblemLabel, Plain(TextId::PortBusy)},
        {TextId::NotSerialPort, Page::Main, A::kLinkProblemLabel, Plain(TextId::NotSerialPort)},
        {TextId::PortUnopenable, Page::Main, A::kLinkProblemLabel,
         Plain(TextId::PortUnopenable)},
        // The return page's result of a write, at the largest altitude the page takes.
        {TextId::AltitudeConfirmed, Page::Return, CRtnDlg::kResultLabel,
         [] { return texts::Format(TextId::AltitudeConfirmed, CRtnDlg::kMaxAltitudeMetres); }},
        {TextId::AltitudeUnconfirmed, Page::Return, CRtnDlg::kResultLabel,
         [] { return texts::Format(TextId::AltitudeUnconfirmed, CRtnDlg::kMaxAltitudeMetres); }},
        {TextId::AltitudeConfirmedLater, Page::Return, CRtnDlg::kResultLabel, [] {
             return texts::Format(TextId::AltitudeConfirmedLater, CRtnDlg::kMaxAltitudeMetres);
         }},
        // The calibrations' countdowns, results and buttons.
        {TextId::TimeLeft, Page::Accel, CAccSetupDlg::kCountdownLabel,
         [] { return texts::Format(TextId::TimeLeft, CAccSetupDlg::kResultWaitSeconds); }},
        {TextId::TimeUp, Page::Accel, CAccSetupDlg::kCountdownLabel, Plain(TextId::TimeUp)},
        {TextId::CalibrationTimedOut, Page::Accel, CAccSetupDlg::kResultLabel,
         Plain(TextId::CalibrationTimedOut)},
        {TextId::CalibrationInterrupted, Page::Accel, CAccSetupDlg::kResultLabel,
         Plain(TextId::CalibrationInterrupted)},
        {TextId::CalibrationInterruptedSilent, Page::Accel, CAccSetupDlg::kResultLabel,
         Plain(TextId::CalibrationInterruptedSilent)},
        {TextId::AccelSucceeded, Page::Accel, CAccSetupDlg::kResultLabel,
         Plain(TextId::AccelSucceeded)},
        {TextId::AccelFailed, Page::Accel, CAccSetupDlg::kResultLabel, Plain(TextId::AccelFailed)},
        {TextId::AccelPlacePrompt, Page::Accel, CAccSetupDlg::kSixFaceButton,
         Plain(TextId::AccelPlacePrompt)},
        {TextId::AccelStartAgain, Page::Accel, CAccSetupDlg::kSixFaceButton,
         Plain(TextId::AccelStartAgain)},
        {TextId::TimeLeft, Page::Compass, CCompassDlg::kCountdownLabel,
         [] { return texts::Format(TextId::TimeLeft, CCompassDlg::kTextWaitSeconds); }},
        {TextId::TimeUp, Page::Compass, CCompassDlg::kCountdownLabel, Plain(TextId::TimeUp)},
        {TextId::CompassGood, Page::Compass, CCompassDlg::kResultLabel, Plain(TextId::CompassGood)},
        {TextId::CompassNormal, Page::Compass, CCompassDlg::kResultLabel,
         Plain(TextId::CompassNormal)},
        {TextId::CompassFailed, Page::Compass, CCompassDlg::kResultLabel,
         Plain(TextId::CompassFailed)},
        {TextId::CalibrationInterrupted, Page::Compass, CCompassDlg::kResultLabel,
         Plain(TextId::CalibrationInterrupted)},
        {TextId::CalibrationInterruptedSilent, Page::Compass, CCompassDlg::kResultLabel,
         Plain(TextId::CalibrationInterruptedSilent)},
        {TextId::CalibrationTimedOut, Page::Compass, CCompassDlg::kResultLabel,
         Plain(TextId::CalibrationTimedOut)},
        // The RC calibration's button and the result of its writes.
        {TextId::RcFinish, Page::Rc, CRCSetupDlg::kCalibrationButton, Plain(TextId::RcFinish)},
        {TextId::RcWrittenConfirmed, Page::Rc, CRCSetupDlg::kWriteResultLabel,
         Plain(TextId::RcWrittenConfirmed)},
        {TextId::RcConfirmedLater, Page::Rc, CRCSetupDlg::kWriteResultLabel,
         Plain(TextId::RcConfirmedLater)},
        {TextId::RcStillUnconfirmed, Page::Rc, CRCSetupDlg::kWriteResultLabel, [] {
             return texts::Format(TextId::RcStillUnconfirmed, std::numeric_limits<unsigned>::max());
         }},
        // The self-test's verdicts, in the narrowest of its verdict labels.
        {TextId::VerdictNotConnected, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictNotConnected)},
        {TextId::VerdictInterruptedSilent, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictInterruptedSilent)},
        {TextId::VerdictInterruptedLinkLost, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictInterruptedLinkLost)},
        {TextId::VerdictRefused, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictRefused)},
        {TextId::VerdictNeedsGpsMode, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictNeedsGpsMode)},
        {TextId::VerdictNeedsCalibration, Page::SelfTest, CFcTestDlg::kCompassVerdict,
         Plain(TextId::VerdictNeedsCalibration)},
        {TextId::VerdictBaroUnsettled, Page::SelfTest, CFcTestDlg::kBaroVerdict,
         Plain(TextId::VerdictBaroUnsettled)},
        {TextId::VerdictNotFound, Page::SelfTest, CFcTestDlg::kCompassVerdict,
         Plain(TextId::VerdictNotFound)},
        {TextId::VerdictNotFound, Page::SelfTest, CFcTestDlg::kGpsVerdict,
         Plain(TextId::VerdictNotFound)},
        {TextId::VerdictInterference, Page::SelfTest, CFcTestDlg::kCompassVerdict,
         Plain(TextId::VerdictInterference)},
        {TextId::VerdictAccelUnhealthy, Page::SelfTest, CFcTestDlg::kAccelVerdict,
         Plain(TextId::VerdictAccelUnhealthy)},
        {TextId::VerdictPoorSignal, Page::SelfTest, CFcTestDlg::kGpsVerdict,
         Plain(TextId::VerdictPoorSignal)},
        {TextId::VerdictNoFix, Page::SelfTest, CFcTestDlg::kGpsVerdict, Plain(TextId::VerdictNoFix)},
        {TextId::VerdictNoAnswer, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictNoAnswer)},
        {TextId::VerdictUnreliable, Page::SelfTest, CFcTestDlg::kRcVerdict,
         Plain(TextId::VerdictUnreliable)},
        // The box of ports: the longest row, marked as the one in use, and its hints.
        {TextId::PortInUse, Page::PortList, CPortListDlg::kFirstRow, [] {
             return CPortListDlg::RowText({"/dev/ttyUSB15", kLongestPortRow}, true);
         }},
        {TextId::NoPorts, Page::PortList, CPortListDlg::kHint, Plain(TextId::NoPorts)},
        {TextId::ChoosePortHint, Page::PortList, CPortListDlg::kHint,
         Plain(TextId::ChoosePortHint)},
    };
    return rows;
}

// ---- The walk ----

// Shows each page and box of the window in turn, as its buttons and tabs show them, and hands
// it to visit.
void ForEachPage(CAssistantDlg& dlg, const std::function<void(Page, ui::Dialog&)>& visit) {
    visit(Page::Main, dlg);
    dlg.ShowOverviewPage();
    visit(Page::Overview, *dlg.m_pOverviewDlg);
    dlg.ShowBasicsPage();
    CBasicsDlg& basics = *dlg.m_pBasicsDlg;
    visit(Page::Basics, basics);
    const Tab basicTabs[] = {
        {CBasicsDlg::kFrameTab, Page::Frame, basics.m_pFrameDlg},
        {CBasicsDlg::kSensitivityTab, Page::Sensitivity, basics.m_pSensDlg},
        {CBasicsDlg::kRcTab, Page::Rc, basics.m_pRcDlg},
        {CBasicsDlg::kAccelTab, Page::Accel, basics.m_pAccDlg},
        {CBasicsDlg::kCompassTab, Page::Compass, basics.m_pCompassDlg},
    };
    for (const Tab& tab : basicTabs) {
        basics.SelectTab(tab.tab);
        visit(tab.page, *tab.window);
    }
    dlg.ShowAdvancedPage();
    CAdvDlg& advanced = *dlg.m_pAdvDlg;
    visit(Page::Advanced, advanced);
    const Tab advancedTabs[] = {
        {CAdvDlg::kVoltageTab, Page::Voltage, advanced.m_pVoltageDlg},
        {CAdvDlg::kSelfTestTab, Page::SelfTest, advanced.m_pFcTestDlg},
        {CAdvDlg::kReturnTab, Page::Return, advanced.m_pRtnDlg},
    };
    for (const Tab& tab : advancedTabs) {
        advanced.SelectTab(tab.tab);
        visit(tab.page, *tab.window);
    }
    dlg.Item<ui::Control>(CAssistantDlg::kPortListButton)->Click();
    gui_test::DispatchPending();
    visit(Page::PortList, *dlg.m_pPortListDlg);
}

TEST(LayoutFit, EveryTextFitsItsControl_InBothLanguagesAtEveryImageSetsScale) {
    const Language before = texts::CurrentLanguage();
    for (const Language language : {Language::Chinese, Language::English}) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            texts::SetLanguage(language);
            gui_test::ScriptedMessageBoxes boxes;
            CAssistantDlg dlg(gui_test::NoSerialPorts());
            dlg.Create();
            ASSERT_TRUE(gui_test::ShowOnScreen(dlg));
            gui_test::LayOutAtScale(dlg, scale);
            ForEachPage(dlg, [&](Page page, ui::Dialog& window) {
                gui_test::DispatchPending();
                const Where where{page, language, scale};
                // The texts the window was made with, and those its start has set.
                for (int id = 0; id <= kLastControlId; ++id) {
                    const ui::Control* control = window.GetDlgItem(id);
                    if (control == nullptr) continue;
                    const std::string text = control->GetWindowText();
                    ExpectFits(*control, text, IdOfText(text, language), where);
                }
                // The texts its handlers set, each in its control, then the control's own back.
                for (const RunTimeText& row : RunTimeTexts()) {
                    if (row.page != page) continue;
                    ui::Control* control = window.GetDlgItem(row.control);
                    ASSERT_NE(control, nullptr) << "control " << row.control;
                    const std::string shown = control->GetWindowText();
                    const std::string text = row.text();
                    control->SetWindowText(text);
                    ExpectFits(*control, text, row.id, where);
                    control->SetWindowText(shown);
                }
            });
        }
    }
    texts::SetLanguage(before);
}

}  // namespace
