/*
 * Records what a dialog's routing delivers, so that a test can compare it with what was sent. The
 * static tables create the controls and bind messages, commands and spins to handlers, which store
 * their arguments in public fields. Reader calls SendMessage from a second thread, and the two
 * sides share the atomics handled and senderInside. ProbePage builds the same controls inside a
 * host dialog. ChangeEveryKind alters controls by the ids of that table, and DescribeControls
 * turns their state into text lines that can be compared between pages or moments.
 */
#pragma once
// The window of the platform suites: one control of each kind, a message, command and spin
// table, timers that count their ticks; and a thread that sends it messages as the serial reader
// does.

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "Dialog.h"
#include "GuiTestSupport.h"
#include "SpinButtons.h"
#include "StandardControls.h"

namespace platform_test {

using gui_test::WaitUntil;

constexpr unsigned kProbe = 20001;
constexpr unsigned kAccepted = 20002;  // routed, with no handler
constexpr ui::FontSpec kTitleFont{14, 800};

class ProbeDialog : public ui::Dialog {
public:
    ProbeDialog();

    // The hook runs before the arguments are stored and counted, so during onProbe lastWParam,
    // lastLParam and handled still describe the previous message. The count goes up last: a thread
    // that sees the new value of handled also sees the fields written before it.
    void OnProbe(ui::WPARAM wParam, ui::LPARAM lParam) {
        handledOnWindowThread = std::this_thread::get_id() == windowThread;
        // True when the message is handled while Reader is still inside SendMessage, since Reader
        // clears the flag after the call returns.
        senderWaiting = senderInside.load();
        if (onProbe) onProbe();
        lastWParam = wParam;
        lastLParam = lParam;
        ++handled;
    }
    void OnTimer(unsigned id) override { ++ticks[id]; }
    // The handlers bound in kCommands take no argument, so the id is compiled into each one: a
    // click on control 12 runs OnClicked<12>, which appends 12.
    template <int Id>
    void OnClicked() {
        commands.push_back(Id);
    }
    void OnSpin(int spinId, int delta) { spins.push_back({spinId, delta}); }

    // The definition below leaves its bound empty and takes this one, so a row added there needs
    // this number raised.
    static const ui::ControlRow kControls[12];
    static const ui::MessageMap<ProbeDialog> kMessages;
    static const ui::CommandMap<ProbeDialog> kCommands;
    static const ui::SpinMap<ProbeDialog> kSpins;

    // Atomic because Reader loads it from its own thread while OnProbe increments it.
    std::atomic<int> handled{0};
    std::atomic<bool> senderInside{false};
    const std::thread::id windowThread = std::this_thread::get_id();  // the thread that made it
    bool handledOnWindowThread = false;
    bool senderWaiting = false;
    std::function<void()> onProbe;  ///< what a test looks at while the message is handled
    ui::WPARAM lastWParam = 0;
    ui::LPARAM lastLParam = 0;
    std::map<unsigned, int> ticks;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> spins;
};

// Row 1 covers the whole 400 by 300 window and the other rows lie within it. Rows 15 and 20 start
// disabled and hidden, which gives ChangeEveryKind a state to reverse.
inline const ui::ControlRow ProbeDialog::kControls[] = {
    {1, ui::Kind::ColorStatic, {0, 0, 400, 300}, {}, {}, {}, 0, ui::kWhite},
    {10, ui::Kind::ColorStatic, {10, 10, 100, 20}, texts::TextId::SticksTitle, ui::kOrangeBrown,
     kTitleFont},
    {11, ui::Kind::ColorStatic, {10, 40, 100, 20}, texts::TextId::NotAvailable, ui::kBlue, {},
     ui::Notify},
    {12, ui::Kind::PushButton, {10, 70, 80, 24}, texts::TextId::RcCalibrate},
    {13, ui::Kind::ColorButton, {100, 70, 80, 24}, texts::TextId::Pwm, ui::kBlack, {}, 0,
     ui::kPowderBlue},
    {14, ui::Kind::BmpButton, {190, 40, 70, 75}},
    {15, ui::Kind::Trackbar, {10, 130, 150, 30}, {}, {}, {}, ui::Disabled},
    {16, ui::Kind::Edit, {170, 130, 50, 25}, texts::TextId::NotAvailable},
    {17, ui::Kind::SpinButtons, {225, 130, 20, 20}},
    {18, ui::Kind::Frame, {5, 170, 200, 100}, texts::TextId::GainsTitle},
    {19, ui::Kind::Picture, {210, 170, 22, 22}},
    {20, ui::Kind::ColorStatic, {10, 280, 100, 18}, texts::TextId::ModeGps, {}, {}, ui::Hidden},
};

inline const ui::MessageMap<ProbeDialog> ProbeDialog::kMessages = {
    {kProbe, &ProbeDialog::OnProbe},
    {kAccepted, nullptr},
};

// Of the ColorStatic rows only 11, the one flagged Notify, has a command here.
inline const ui::CommandMap<ProbeDialog> ProbeDialog::kCommands = {
    {11, &ProbeDialog::OnClicked<11>},
    {12, &ProbeDialog::OnClicked<12>},
    {13, &ProbeDialog::OnClicked<13>},
    {14, &ProbeDialog::OnClicked<14>},
};

inline const ui::SpinMap<ProbeDialog> ProbeDialog::kSpins = {
    {17, &ProbeDialog::OnSpin},
};

inline ProbeDialog::ProbeDialog() {
    ResizeWindow(400, 300);
    CreateControls(kControls);
    BindMessages(this, kMessages);
    BindCommands(this, kCommands);
    BindSpins(this, kSpins);
}

/// A page of host made from the probe's table at x, hidden until shown, counting the clicks
/// of its push and colour buttons.
class ProbePage : public ui::Dialog {
public:
    // The page is as large as row 1 of the table, so pages placed at x 0 and x 400 lie side by
    // side without overlapping.
    ProbePage(ui::Dialog* host, int x) : ui::Dialog(host) {
        MoveWindow({x, 0, 400, 300});
        CreateControls(ProbeDialog::kControls);
        BindCommands(this, kCommands);
    }
    template <int Id>
    void OnClicked() {
        commands.push_back(Id);
    }

    static const ui::CommandMap<ProbePage> kCommands;
    std::vector<int> commands;
};

// Clicks on 11 and 14 are not recorded here, unlike in ProbeDialog.
inline const ui::CommandMap<ProbePage> ProbePage::kCommands = {
    {12, &ProbePage::OnClicked<12>},
    {13, &ProbePage::OnClicked<13>},
};

/// What the handlers of a page do to its controls, some of every kind and operation.
inline void ChangeEveryKind(ui::Dialog& page) {
    // Non-ASCII letters, an ampersand and tags: characters a toolkit may take for a mnemonic or
    // markup instead of plain text.
    page.SetDlgItemText(10, "起飞 & <b>x</b>");
    page.Item<CColorStaticST>(10)->SetTextColor(ui::kRed);
    page.Item<CColorStaticST>(11)->SetBkColor(ui::kPowderBlue);
    page.Item<CColorStaticST>(11)->SetAlignment(ui::TextAlign::Centre);
    page.SetDlgItemText(12, "Go");
    // Disabled and enabled again, so both transitions run and the control ends enabled; 11 is
    // hidden and shown below in the same way.
    page.GetDlgItem(12)->EnableWindow(false);
    page.GetDlgItem(12)->EnableWindow(true);
    page.Item<CButtonST>(13)->SetRestColors(ui::kOrange, ui::kWhite);
    page.Item<CBmpButtonEx>(14)->LoadBmps(142, 0, 0, 0, 0, ui::kMagenta);
    auto* trackbar = page.Item<ui::Trackbar>(15);
    // The range comes first so that 1700 lies inside it and 2600 beyond its end.
    trackbar->SetRange(1000, 2000);
    trackbar->SetPos(1700);
    trackbar->SetPos(2600);  // stands at the end
    trackbar->EnableWindow(true);
    page.SetDlgItemText(16, "12.5");
    page.GetDlgItem(16)->MoveWindow({170, 135, 60, 22});
    page.GetDlgItem(18)->SetFont({16, 700});
    page.SetDlgItemText(18, "Frame");
    page.Item<ui::Picture>(19)->SetBitmap(137);
    page.GetDlgItem(20)->ShowWindow(true);
    page.GetDlgItem(11)->ShowWindow(false);
    page.GetDlgItem(11)->ShowWindow(true);
}

/// Everything a handler can read back of the probe table's controls of page, one line each.
inline std::vector<std::string> DescribeControls(const ui::Dialog& page) {
    // The page must hold every id of the probe table, because each looked-up control is used
    // directly. A rectangle at 170,135 of 60 by 22 is written as 170,135,60x22.
    std::vector<std::string> lines;
    for (const ui::ControlRow& row : ProbeDialog::kControls) {
        const ui::Control* c = page.GetDlgItem(row.id);
        const ui::Rect r = c->GetWindowRect();
        const ui::FontSpec f = c->GetFont();
        std::string line = std::to_string(row.id) + " '" + c->GetWindowText() + "' " +
                           std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                           std::to_string(r.width) + "x" + std::to_string(r.height) +
                           (c->IsWindowEnabled() ? " enabled" : " disabled") +
                           (c->IsWindowVisible() ? " shown" : " hidden") + " font " +
                           std::to_string(f.pixelHeight) + "/" + std::to_string(f.weight);
        // The casts add what only some kinds have; a trackbar at the end of its range adds "range
        // 1000..2000 at 2000".
        if (const auto* t = dynamic_cast<const ui::Trackbar*>(c))
            line += " range " + std::to_string(t->GetRangeMin()) + ".." +
                    std::to_string(t->GetRangeMax()) + " at " + std::to_string(t->GetPos());
        if (const auto* p = dynamic_cast<const ui::Picture*>(c))
            line += " image " + std::to_string(p->GetBitmapId());
        if (const auto* b = dynamic_cast<const CBmpButtonEx*>(c))
            line += " faces " + std::to_string(b->LoadedBitmapId(0));
        if (const auto* e = dynamic_cast<const ui::Edit*>(c))
            line += e->IsReadOnly() ? " read-only" : " editable";
        lines.push_back(line);
    }
    return lines;
}

/// Sends kProbe from a thread of its own, as the serial reader does.
class Reader {
public:
    // The thread keeps a reference to dlg, so the dialog must outlive this object.
    Reader(ProbeDialog& dlg, int count = 1)
        : thread_([&dlg, count, this] {
              for (int i = 0; i < count; ++i) {
                  dlg.senderInside = true;
                  routed = dlg.SendMessage(kProbe, 7, -3);
                  dlg.senderInside = false;
                  // Read straight after the send: if each send waits for its handler and nobody
                  // else sends, a count of 3 leaves 3 here.
                  handledWhenReturned = dlg.handled.load();
              }
              done = true;
          }) {}
    ~Reader() {
        // The thread may still wait for this (the window) thread to handle its message.
        WaitUntil([this] { return done.load(); });
        // Once done is set the thread sends nothing more, so blocking the window thread here holds
        // back no handler.
        thread_.join();
    }

    std::atomic<bool> done{false};
    std::atomic<bool> routed{false};
    std::atomic<int> handledWhenReturned{0};

private:
    // Declared last because members are initialised in order: the thread starts at once and writes
    // the atomics above, which must already exist.
    std::thread thread_;
};

}  // namespace platform_test
