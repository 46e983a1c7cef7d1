// The return-home page against the simulated controller: the altitude written by "DownLoad" and
// shown again from the controller's answer, the idle-speed and protocol buttons that write at
// once, and the marks that the controller's reports set.

#include <string>

#include "ColorStaticST.h"
#include "GuiTestSupport.h"
#include "RtnDlg.h"
#include "SettingsPageFixture.h"
#include "Texts.h"

namespace {

using settings_test::kInt32;
using settings_test::kReal32;
using settings_test::SentFrame;

// Runs the return-home page in a connected window and checks both ends of the link: the frames the
// window sends with the parameter the simulator then holds, and the texts and marks the page
// shows. The fixture adds nothing to its base and only names the suite. The altitude takes a
// longer path than the buttons: typed metres go out as centimetres, are read back, and the answer
// rewrites the edit and the result line. The cases open the window first, because reports and
// clicks need the link.
class ReturnPage : public settings_test::SettingsPageTest {};

TEST_F(ReturnPage, DownLoadWritesTheMetresAsCentimetresAndShowsTheControllersAnswer) {
    Open();
    // 950 cm is 9.5 m; the page keeps whole metres and drops the rest, so both the edit and the
    // member hold 9.
    Report("RTL_ALT", 950);
    EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kAltitudeEdit), "9");
    EXPECT_EQ(dlg->m_nRtlAltMetres, 9);
    ShowAdvancedTab(CAdvDlg::kReturnTab);

    struct Case {
        const char* what;
        std::string typed;    // empty with keep: the edit as the controller's answer left it
        bool keep;
        float centimetres;    // written, as a float
        float stored;         // what the controller keeps in its int32 parameter
        std::string shownAfter;   // the edit after the answer
    };
    // The untouched case has to stay first: it uses the edit as the 950 cm report left it, and
    // after another entry it would find that entry's answer instead. Writing the 9 back sends 9 *
    // 100 = 900, so the odd 50 cm are gone from the controller too.
    const Case cases[] = {
        {"untouched after 950 cm", "", true, 900.0f, 900, "9"},
        {"digits after the point dropped", "12.7", false, 1200.0f, 1200, "12"},
        {"whole metres", "15", false, 1500.0f, 1500, "15"},
        {"blanks and a plus sign", " +25 ", false, 2500.0f, 2500, "25"},
        {"nought", "0", false, 0.0f, 0, "0"},
        // The largest altitude whose centimetres fit int32; as a float that is 2^31, which the
        // controller stores as its int32 maximum.
        {"the largest", "21474836", false, 2147483600.0f, 2147483647.0f, "21474836"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keep) Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, c.typed);
        const std::vector<SentFrame> sent = DownLoad();
        // The write is followed by a read of the same parameter, whose answer refreshes the page.
        // The assertion ends the case on a mismatch, since sent[0] is used next.
        ASSERT_EQ(Names(sent), (std::vector<std::string>{"SET RTL_ALT", "READ RTL_ALT"}));
        EXPECT_EQ(sent[0].value, c.centimetres);
        // The altitude travels as a float although the controller keeps an int32, unlike the
        // button writes further down, which go out as integers.
        EXPECT_EQ(sent[0].type, kReal32);
        EXPECT_EQ(*sim->Parameter("RTL_ALT"), c.stored);
        Settle();
        EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kAltitudeEdit), c.shownAfter);
        EXPECT_EQ(dlg->m_nRtlAltMetres, std::stoi(c.shownAfter));
        // The label takes the metres that were sent. For the largest entry the float is
        // 2147483648; divided by 100 and cut to an int it is still 21474836, so the rounding does
        // not reach the text.
        EXPECT_EQ(
            Rtn().GetDlgItemText(CRtnDlg::kResultLabel),
            texts::Format(texts::TextId::AltitudeConfirmed, static_cast<int>(c.centimetres / 100)));
    }
}

TEST_F(ReturnPage, DownLoadRefusesWhatIsNoAltitudeAndWritesNothing) {
    Open();
    // 3000 cm puts 30 in the edit, the value that must come back after each refusal.
    Report("RTL_ALT", 3000);
    ShowAdvancedTab(CAdvDlg::kReturnTab);
    // 21474836 is the int32 maximum 2147483647 divided by 100, without the remainder.
    const std::string refusal = texts::Format(texts::TextId::ReturnAltitudeRefused, 21474836);
    // The entries cover no digits at all, a negative number, an exponent, a trailing unit and
    // numbers too long for an int. 21474837 is the first whole metre too many: 2147483700 cm is 53
    // above the int32 maximum.
    for (const std::string& typed : {std::string(), std::string("abc"), std::string("-5"),
         std::string("1e40"),
                                    std::string("25m"), std::string("21474837"), std::string(300,
                                                '9'),
                                    std::string("-99999999999"), std::string(300, 'x')}) {
        SCOPED_TRACE(typed.substr(0, 20));
        // Made anew for each entry, so the comparison below also proves that one refusal raises
        // exactly one box.
        gui_test::ScriptedMessageBoxes boxes;
        Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, typed);
        const std::vector<SentFrame> sent = DownLoad();
        EXPECT_TRUE(sent.empty()) << "nothing on the wire";
        EXPECT_EQ(boxes.texts, std::vector<std::string>{refusal});
        EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kAltitudeEdit),
                  "30") << "the controller's altitude again";
        EXPECT_EQ(*sim->Parameter("RTL_ALT"), 3000.0f);
    }
}

// A write whose echo did not come in time may have reached the controller; an echo that comes
// later confirms it after all, one of another value does not.
TEST_F(ReturnPage, DownLoadSaysWhenTheControllerDidNotConfirmInTimeOrIsNotConnected) {
    Open();
    ShowAdvancedTab(CAdvDlg::kReturnTab);
    Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, "40");
    // With 1, every answer is dropped, while the window's own frames still reach the simulator:
    // the write arrives but its echo does not.
    sim->Faults().SetDropEveryNthAnswer(1);
    const std::vector<SentFrame> sent = DownLoad();
    // The faults must be cleared before the reports below, which would otherwise be dropped as
    // well.
    sim->Faults().Clear();
    EXPECT_EQ(Names(sent), (std::vector<std::string>{"SET RTL_ALT", "READ RTL_ALT"}));
    const auto* result = Rtn().Item<CColorStaticST>(CRtnDlg::kResultLabel);
    EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::AltitudeUnconfirmed, 40));
    EXPECT_EQ(result->GetTextColor(), ui::Color(204, 102, 0));

    // 3900 cm is not the 40 * 100 = 4000 that was written, so the result stays unconfirmed; the
    // next report matches and turns it green.
    ReportRaw("RTL_ALT", 3900);
    EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::AltitudeUnconfirmed, 40));
    ReportRaw("RTL_ALT", 4000);
    EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::AltitudeConfirmedLater, 40));
    EXPECT_EQ(result->GetTextColor(), ui::Color(0, 128, 0));

    // An echo that comes after the next write was confirmed changes nothing.
    Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, "45");
    // The write of 45 m is left unconfirmed, then 46 m is written with answers coming through.
    // That confirmation ends the wait for 45, so the late 4500 must not touch the label.
    sim->Faults().SetDropEveryNthAnswer(1);
    DownLoad();
    sim->Faults().Clear();
    Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, "46");
    DownLoad();
    Settle();
    EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::AltitudeConfirmed, 46));
    ReportRaw("RTL_ALT", 4500);
    EXPECT_EQ(result->GetWindowText(), texts::Format(texts::TextId::AltitudeConfirmed, 46));

    dlg->ToggleConnection();  // disconnect
    ASSERT_FALSE(dlg->m_bConnected);
    gui_test::ScriptedMessageBoxes boxes;
    Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, "41");
    dlg->OnCommand(CAssistantDlg::kWriteButton);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{texts::Text(texts::TextId::AltitudeNotConnected)});
}

// The window made in English: its rows, the status bar, a page's result and a box all take the
// English texts themselves, whichever language the suite's run speaks.
TEST_F(ReturnPage, InEnglish_TheRowsTheStatusBarTheResultAndTheBoxesAreEnglish) {
    // The language is shared by the whole process. The destructor puts it back even when an ASSERT
    // leaves the test early, so later tests run in the suite's language.
    struct BackToTheSuites {
        texts::Language language = texts::CurrentLanguage();
        ~BackToTheSuites() { texts::SetLanguage(language); }
    } backToTheSuites;
    // Set after the old language was saved above and before Open, as the window takes its row
    // texts when it is made.
    texts::SetLanguage(texts::Language::English);
    Open();
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel), "Connected");
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kPortListButton), "Ports");
    ShowAdvancedTab(CAdvDlg::kReturnTab);
    EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kReturnTitle), "Auto RTL");
    Rtn().SetDlgItemText(CRtnDlg::kAltitudeEdit, "30");
    DownLoad();
    Settle();
    // The expected texts are spelt out here: compared with the text table, a wrong entry would
    // agree with itself.
    EXPECT_EQ(Rtn().GetDlgItemText(CRtnDlg::kResultLabel), "30 m written, confirmed");

    dlg->ToggleConnection();  // disconnect
    ASSERT_FALSE(dlg->m_bConnected);
    EXPECT_EQ(dlg->GetDlgItemText(CAssistantDlg::kLinkStateLabel), "Disconnected");
    gui_test::ScriptedMessageBoxes boxes;
    dlg->OnCommand(CAssistantDlg::kWriteButton);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "Not connected: RTL altitude not written. Connect the controller first."});
}

TEST_F(ReturnPage, ReportedIdleSpeedAndProtocolMarkOnlyTheirOwnValues) {
    Open();
    const int idle[] = {CRtnDlg::kIdleOffButton, CRtnDlg::kIdleVerySlowButton,
                        CRtnDlg::kIdleSlowButton, CRtnDlg::kIdleMediumButton,
                        CRtnDlg::kIdleFastButton};
    // Returns the id of the one marked idle button, 0 when none is marked and -1 when several are;
    // once at -1 it stays there. A button that is not marked must also look plainly unmarked.
    auto markedIdle = [&] {
        int marked = 0;
        for (const int id : idle) {
            if (IsMarked(Rtn(), id)) marked = marked == 0 ? id : -1;
            else EXPECT_TRUE(IsUnmarked(Rtn(), id)) << id;
        }
        return marked;
    };
    EXPECT_EQ(markedIdle(),
              CRtnDlg::kIdleVerySlowButton);  // the simulator's factory 70, IdleVerySlow

    struct Case {
        float reported;
        int markedAfter;
    };
    // The order matters, because a value without a button leaves the earlier mark: 90 keeps the
    // mark that 100 set, and -70 keeps the one from 150.9, which is cut to 150.
    const Case idleCases[] = {{100, CRtnDlg::kIdleSlowButton},
                              {90, CRtnDlg::kIdleSlowButton},
                              {0, CRtnDlg::kIdleOffButton},
                              {150.9f, CRtnDlg::kIdleFastButton},
                              {-70, CRtnDlg::kIdleFastButton}};
    for (const Case& c : idleCases) {
        SCOPED_TRACE(c.reported);
        ReportRaw("MOT_SPIN_ARMED", c.reported);
        EXPECT_EQ(markedIdle(), c.markedAfter);
    }
    // The window's copy follows the report even though -70 has no button and moved no mark.
    EXPECT_EQ(dlg->m_nMotSpinArmed, -70);

    // 2 and 1 have buttons of their own; 0 and 3 have none and must leave the mark of the entry
    // before them.
    const Case protocolCases[] = {{2, CRtnDlg::kTransmitterProtocolButton},
                                  {0, CRtnDlg::kTransmitterProtocolButton},
                                  {1, CRtnDlg::kMavlinkProtocolButton},
                                  {3, CRtnDlg::kMavlinkProtocolButton}};
    for (const Case& c : protocolCases) {
        SCOPED_TRACE(c.reported);
        Report("SERIAL2_PROTOCOL", c.reported);
        EXPECT_TRUE(IsMarked(Rtn(), c.markedAfter));
        EXPECT_TRUE(IsUnmarked(Rtn(), c.markedAfter == CRtnDlg::kMavlinkProtocolButton
                                          ? CRtnDlg::kTransmitterProtocolButton
                                          : CRtnDlg::kMavlinkProtocolButton));
    }
}

TEST_F(ReturnPage, IdleAndProtocolClicksWriteOneIntegerEachWithoutReadingBack) {
    Open();
    struct Case {
        int button;
        const char* parameter;
        float value;
    };
    // Each idle entry differs from the value before it, beginning with 130 against the factory 70,
    // so a click that wrote nothing could not pass on a leftover value.
    const Case cases[] = {
        {CRtnDlg::kIdleMediumButton, "MOT_SPIN_ARMED", 130},
        {CRtnDlg::kIdleOffButton, "MOT_SPIN_ARMED", 0},
        {CRtnDlg::kIdleFastButton, "MOT_SPIN_ARMED", 150},
        {CRtnDlg::kIdleVerySlowButton, "MOT_SPIN_ARMED", 70},
        {CRtnDlg::kIdleSlowButton, "MOT_SPIN_ARMED", 100},
        {CRtnDlg::kTransmitterProtocolButton, "SERIAL2_PROTOCOL", 2},
        {CRtnDlg::kMavlinkProtocolButton, "SERIAL2_PROTOCOL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::vector<SentFrame> sent = Sending([&] { Rtn().OnCommand(c.button); });
        // The list must hold the single SET; a read after it, as the altitude write makes, would
        // fail here.
        ASSERT_EQ(Names(sent), std::vector<std::string>{std::string("SET ") + c.parameter});
        EXPECT_EQ(sent[0].value, c.value);
        EXPECT_EQ(sent[0].type, kInt32);
        EXPECT_EQ(*sim->Parameter(c.parameter), c.value);
        EXPECT_TRUE(IsMarked(Rtn(), c.button));
    }
}

}  // namespace
