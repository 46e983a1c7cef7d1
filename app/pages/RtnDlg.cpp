/*
 * Turns what is typed or clicked on the page into parameter write requests, and turns values
 * reported by the controller back into edit text and marked buttons. The altitude takes the longer
 * path: WriteSettings parses the edit, leaves the metres in a member, sends the request and then
 * reads the outcome that was set during that call. An unconfirmed write stays remembered, so that
 * ShowLateConfirmation can still complete it. The idle-speed and protocol buttons share small
 * id/value tables, searched by id on a click and by value on a report. OnInitDialog has to create
 * the controls before these methods can have anything to show.
 */
#include "RtnDlg.h"

#include <algorithm>
#include <iterator>


#include "ChoiceButtons.h"
#include "ColorStaticST.h"
#include "DecimalText.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kBold{14, 800};

// Pairs a button with its parameter value; ValueOf searches by id and IdOf by value, so both must
// be unique within a table.
struct Choice {
    int id;
    std::int32_t value;
};

// MOT_SPIN_ARMED of each idle-speed button.
constexpr Choice kIdleSpeeds[] = {
    {CRtnDlg::kIdleOffButton, 0},
    {CRtnDlg::kIdleVerySlowButton, 70},
    {CRtnDlg::kIdleSlowButton, 100},
    {CRtnDlg::kIdleMediumButton, 130},
    {CRtnDlg::kIdleFastButton, 150},
};
// The same ids as in kIdleSpeeds, as the plain array that ClearChoice and MarkChoice take. A new
// speed needs an entry in both, as well as in kHiddenGroup, kControls and kCommands.
constexpr int kIdleIds[] = {CRtnDlg::kIdleOffButton, CRtnDlg::kIdleVerySlowButton,
                            CRtnDlg::kIdleSlowButton, CRtnDlg::kIdleMediumButton,
                            CRtnDlg::kIdleFastButton};

// SERIAL2_PROTOCOL of each protocol button.
constexpr Choice kProtocols[] = {{CRtnDlg::kMavlinkProtocolButton, 1},
                                 {CRtnDlg::kTransmitterProtocolButton, 2}};
constexpr int kProtocolIds[] = {CRtnDlg::kMavlinkProtocolButton,
                                CRtnDlg::kTransmitterProtocolButton};

// The groups that the page lays out and keeps current but never shows.
constexpr int kHiddenGroup[] = {
    CRtnDlg::kIdleGroup, CRtnDlg::kIdleTitle, CRtnDlg::kIdleOffButton,
    CRtnDlg::kIdleVerySlowButton, CRtnDlg::kIdleSlowButton, CRtnDlg::kIdleMediumButton,
    CRtnDlg::kIdleFastButton, CRtnDlg::kProtocolGroup, CRtnDlg::kProtocolTitle,
    CRtnDlg::kMavlinkProtocolButton, CRtnDlg::kTransmitterProtocolButton,
};

// The 0 for an unlisted id equals the value of kIdleOffButton, so it can't serve as an error sign.
// The ids passed here come from kCommands, and the tables hold them all.
constexpr std::int32_t ValueOf(std::span<const Choice> choices, int id) {
    for (const Choice& c : choices)
        if (c.id == id) return c.value;
    return 0;
}

// Here 0 does mean "no such value", because no button has id 0; the Select methods rely on that.
int IdOf(std::span<const Choice> choices, std::int32_t value) {
    for (const Choice& c : choices)
        if (c.value == value) return c.id;
    return 0;
}

// Whole metres 0..kMaxAltitudeMetres, blanks around them, an optional '+', digits after a
// decimal point dropped; false for anything else.
bool ReadAltitude(const std::string& text, std::int32_t& metres) {
    std::string_view rest = ui::Trimmed(text);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    long long value = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && isDigit(rest[digits]); ++digits) {
        value = value * 10 + (rest[digits] - '0');
        // Checking after each digit keeps the value small: it is at most 21474836 before a step,
        // so the next one gives at most 214748369 and a long run of digits can't overflow.
        if (value > CRtnDlg::kMaxAltitudeMetres) return false;
    }
    // Refuses an empty edit, a lone "+", a minus sign and ".5", since a digit must come before the
    // point.
    if (digits == 0) return false;
    rest.remove_prefix(digits);
    if (!rest.empty()) {
        // A decimal point and digits after it, dropped.
        if (rest.front() != '.') return false;
        // "12.7" gives 12, without rounding, and "12." passes because nothing follows the point;
        // "12.5m" is refused.
        for (const char c : rest.substr(1))
            if (!isDigit(c)) return false;
    }
    metres = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

// Only kSpareGroup and kWriteButton carry ui::Hidden here; the idle-speed and protocol rows are
// hidden afterwards by OnInitDialog, through kHiddenGroup.
const ui::ControlRow CRtnDlg::kControls[] = {
    {kReturnGroup, ui::Kind::Frame, {10, 10, 200, 108}},
    {kReturnTitle, ui::Kind::ColorStatic, {20, 20, 80, 20}, texts::TextId::ReturnTitle,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kAltitudeCaption, ui::Kind::ColorStatic, {40, 50, 80, 20},
     texts::TextId::AltitudeMetresCaption, ui::kBlack, {}, 0, ui::kWhite},
    {kAltitudeEdit, ui::Kind::Edit, {120, 50, 50, 20}},
    {kResultLabel, ui::Kind::ColorStatic, {20, 80, 185, 36}, {}, ui::kBlack, {}, 0, ui::kWhite},
    {kSpareGroup, ui::Kind::Frame, {230, 10, 200, 100}, {}, {}, {}, ui::Hidden},
    {kWriteButton, ui::Kind::PushButton, {230, 120, 80, 24}, texts::TextId::RtnWriteButton, {}, {},
     ui::Hidden},
    {kIdleGroup, ui::Kind::Frame, {10, 120, 200, 210}},
    {kIdleTitle, ui::Kind::ColorStatic, {20, 130, 80, 20}, texts::TextId::MotorIdleTitle,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kIdleOffButton, ui::Kind::ColorButton, {60, 170, 100, 20}, texts::TextId::IdleOff},
    {kIdleVerySlowButton, ui::Kind::ColorButton, {60, 200, 100, 20}, texts::TextId::IdleVerySlow},
    {kIdleSlowButton, ui::Kind::ColorButton, {60, 230, 100, 20}, texts::TextId::IdleSlow},
    {kIdleMediumButton, ui::Kind::ColorButton, {60, 260, 100, 20}, texts::TextId::IdleMedium},
    {kIdleFastButton, ui::Kind::ColorButton, {60, 290, 100, 20}, texts::TextId::IdleFast},
    {kProtocolGroup, ui::Kind::Frame, {220, 10, 250, 100}},
    {kProtocolTitle, ui::Kind::ColorStatic, {230, 20, 100, 20}, texts::TextId::ProtocolTitle,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kTransmitterProtocolButton, ui::Kind::ColorButton, {255, 60, 80, 20},
     texts::TextId::TransmitterProtocol},
    {kMavlinkProtocolButton, ui::Kind::ColorButton, {355, 60, 80, 20},
     texts::TextId::MavlinkProtocol},
};

const ui::CommandMap<CRtnDlg> CRtnDlg::kCommands = {
    {kWriteButton, &CRtnDlg::WriteSettings},
    {kIdleOffButton, &CRtnDlg::OnIdleSpeed<kIdleOffButton>},
    {kIdleVerySlowButton, &CRtnDlg::OnIdleSpeed<kIdleVerySlowButton>},
    {kIdleSlowButton, &CRtnDlg::OnIdleSpeed<kIdleSlowButton>},
    {kIdleMediumButton, &CRtnDlg::OnIdleSpeed<kIdleMediumButton>},
    {kIdleFastButton, &CRtnDlg::OnIdleSpeed<kIdleFastButton>},
    {kMavlinkProtocolButton, &CRtnDlg::OnProtocol<kMavlinkProtocolButton>},
    {kTransmitterProtocolButton, &CRtnDlg::OnProtocol<kTransmitterProtocolButton>},
};

CRtnDlg::CRtnDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) { BindCommands(this, kCommands); }

void CRtnDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    ClearChoice(*this, kIdleIds);
    ClearChoice(*this, kProtocolIds);
    for (const int id : kHiddenGroup)
        if (auto* control = Item<ui::Control>(id)) control->ShowWindow(false);
}

void CRtnDlg::WriteSettings() {
    std::int32_t metres = 0;
    if (!ReadAltitude(GetDlgItemText(kAltitudeEdit), metres)) {
        // Clears the previous outcome, so that it isn't taken for the result of the refused entry.
        SetDlgItemText(kResultLabel, std::string());
        MessageBox(texts::Format(texts::TextId::ReturnAltitudeRefused, kMaxAltitudeMetres));
        // This text is empty until the controller has reported an altitude.
        SetDlgItemText(kAltitudeEdit, m_strControllerAltitude);
        return;
    }
    // Must be set before SendRequest, because the request carries no value and its handler reads
    // this member.
    m_nRtlAltitude = metres;
    // Forgets the earlier write, so that a late echo can't be shown with its metres once a new
    // write has begun.
    m_nUnconfirmedMetres.reset();
    // Preset so that a request whose handler sets no outcome counts as not connected, rather than
    // repeating the last result.
    m_writeOutcome = WriteOutcome::NotConnected;
    // The outcome is read straight after this call, so the request has to be handled before it
    // returns.
    SendRequest(WM_REQ_WRITE_RTL_ALT);
    auto* result = Item<CColorStaticST>(kResultLabel);
    switch (m_writeOutcome) {
    case WriteOutcome::Confirmed:
        result->SetTextColor(ui::kConfirmedText);
        result->SetWindowText(texts::Format(texts::TextId::AltitudeConfirmed, metres));
        break;
    case WriteOutcome::Unconfirmed:
        // Sent, but its echo did not come in time: it may well have been written.
        m_nUnconfirmedMetres = metres;
        result->SetTextColor(ui::kUnconfirmedText);
        result->SetWindowText(texts::Format(texts::TextId::AltitudeUnconfirmed, metres));
        break;
    case WriteOutcome::NotConnected:
        result->SetWindowText(std::string());
        MessageBox(texts::Text(texts::TextId::AltitudeNotConnected));
        break;
    }
}

void CRtnDlg::ShowLateConfirmation() {
    if (!m_nUnconfirmedMetres) return;
    auto* result = Item<CColorStaticST>(kResultLabel);
    result->SetTextColor(ui::kConfirmedText);
    result->SetWindowText(
        texts::Format(texts::TextId::AltitudeConfirmedLater, *m_nUnconfirmedMetres));
    // Reset only after the text has been formatted from it; a second late echo then changes
    // nothing.
    m_nUnconfirmedMetres.reset();
}

// Replaces whatever the edit holds, including an entry being typed, and keeps the text for
// WriteSettings to restore.
void CRtnDlg::ShowControllerAltitude(std::int32_t metres) {
    m_strControllerAltitude = std::to_string(metres);
    SetDlgItemText(kAltitudeEdit, m_strControllerAltitude);
}

// For example, 100 finds kIdleSlowButton and marks it, while 85 finds no button and leaves the
// present marking alone.
bool CRtnDlg::SelectIdleSpeed(std::int32_t value) {
    const int id = IdOf(kIdleSpeeds, value);
    if (id == 0) return false;
    MarkChoice(*this, kIdleIds, id);
    return true;
}

bool CRtnDlg::SelectProtocol(std::int32_t value) {
    const int id = IdOf(kProtocols, value);
    if (id == 0) return false;
    MarkChoice(*this, kProtocolIds, id);
    return true;
}

template <int Id>
void CRtnDlg::OnIdleSpeed() {
    // The button is marked before the request goes out and no outcome is read back, so the mark
    // shows the choice made, not a confirmed write.
    MarkChoice(*this, kIdleIds, Id);
    // Unlike the altitude, the value travels in the request itself: kIdleMediumButton sends 130.
    SendRequest(WM_REQ_WRITE_MOT_SPIN_ARMED, static_cast<ui::WPARAM>(ValueOf(kIdleSpeeds, Id)));
}

template <int Id>
void CRtnDlg::OnProtocol() {
    MarkChoice(*this, kProtocolIds, Id);
    SendRequest(WM_REQ_WRITE_SERIAL2_PROTOCOL, static_cast<ui::WPARAM>(ValueOf(kProtocols, Id)));
}
