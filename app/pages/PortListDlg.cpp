/*
 * Lists serial ports as buttons, eight to a page, and hands the device of a clicked one to the
 * chooser. Refresh reads the ports into ports_, picks the page that holds the current device and
 * calls ShowPage, which fills or hides the row buttons. The rows keep no port of their own: first_
 * ties them to ports_, and ShowPage, RowOf and OnRow all convert between row and index through it.
 */
#include "PortListDlg.h"

#include <algorithm>
#include <utility>

#include "PageBackground.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

constexpr ui::FontSpec kTitleFont{15, 800};
constexpr ui::FontSpec kRowFont{13, 400};
// Row n starts at 64 + n * 40, so the last, row 7, spans 344 to 378 and ends 10 pixels above the
// bottom buttons at 388.
constexpr int kRowTop = 64;
constexpr int kRowPitch = 40;

// The last part of a device path: "ttyUSB0" of "/dev/ttyUSB0", "COM7" of "COM7".
std::string LastPart(const std::string& device) {
    // Accepts both separators; without one the whole name is returned.
    const std::size_t slash = device.find_last_of("/\\");
    return slash == std::string::npos ? device : device.substr(slash + 1);
}

}  // namespace

// Rows start hidden and without text, as ShowPage decides which of them have a port.
#define ORVEL_PORT_ROW(n)                                                                     \
    {CPortListDlg::kFirstRow + n, ui::Kind::PushButton,                                        \
     {40, kRowTop + n * kRowPitch, 770, 34}, {}, {}, kRowFont, ui::Hidden}

const ui::ControlRow CPortListDlg::kControls[] = {
    {kBackground, ui::Kind::ColorStatic, {10, 10, 830, 425}, {}, {}, {}, 0, ui::kWhite},
    {kTitle, ui::Kind::ColorStatic, {40, 24, 300, 22}, texts::TextId::PortListTitle, ui::kDarkRed,
     kTitleFont, 0, ui::kWhite},
    {kHint, ui::Kind::ColorStatic, {340, 27, 470, 20}, {}, ui::kDimGrey, {}, 0, ui::kWhite},
    ORVEL_PORT_ROW(0),
    ORVEL_PORT_ROW(1),
    ORVEL_PORT_ROW(2),
    ORVEL_PORT_ROW(3),
    ORVEL_PORT_ROW(4),
    ORVEL_PORT_ROW(5),
    ORVEL_PORT_ROW(6),
    ORVEL_PORT_ROW(7),
    {kRefreshButton, ui::Kind::PushButton, {40, 388, 90, 32}, texts::TextId::RefreshButton},
    {kPreviousButton, ui::Kind::PushButton, {500, 388, 90, 32}, texts::TextId::PreviousButton, {},
     {}, ui::Hidden},
    {kNextButton, ui::Kind::PushButton, {610, 388, 90, 32}, texts::TextId::NextButton, {}, {},
     ui::Hidden},
    {kCloseButton, ui::Kind::PushButton, {720, 388, 90, 32}, texts::TextId::CloseButton},
};

#undef ORVEL_PORT_ROW

// Raising kRows also takes a table row, an OnRow handler and a kCommands entry, because ShowPage
// uses each row's button without a null test.
static_assert(CPortListDlg::kRows == 8, "one table row and one handler a row");

const ui::CommandMap<CPortListDlg> CPortListDlg::kCommands = {
    {kFirstRow + 0, &CPortListDlg::OnRow0},
    {kFirstRow + 1, &CPortListDlg::OnRow1},
    {kFirstRow + 2, &CPortListDlg::OnRow2},
    {kFirstRow + 3, &CPortListDlg::OnRow3},
    {kFirstRow + 4, &CPortListDlg::OnRow4},
    {kFirstRow + 5, &CPortListDlg::OnRow5},
    {kFirstRow + 6, &CPortListDlg::OnRow6},
    {kFirstRow + 7, &CPortListDlg::OnRow7},
    {kRefreshButton, &CPortListDlg::OnRefresh},
    {kPreviousButton, &CPortListDlg::OnPrevious},
    {kNextButton, &CPortListDlg::OnNext},
    {kCloseButton, &CPortListDlg::OnClose},
};

CPortListDlg::CPortListDlg(ui::Dialog* parent, Lister lister, Chooser chooser, Closer closer)
    : ui::Dialog(parent),
      lister_(std::move(lister)),
      chooser_(std::move(chooser)),
      closer_(std::move(closer)) {
    // Done here and not in OnInitDialog, so the row buttons exist as soon as the object does.
    CreateControls(kControls);
    BindCommands(this, kCommands);
}

void CPortListDlg::OnInitDialog() {
    SetWindowSize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
}

std::string CPortListDlg::RowText(const Port& port, bool current) {
    std::string text = port.device;
    // Linux names a port without USB strings by its kernel name alone, Windows a port it only
    // maps by its port name: the device says it already.
    if (!port.description.empty() && port.description != LastPart(port.device) &&
        port.description != port.device) {
        text += "      " + port.description;
    }
    if (current) text += std::string("      ") + texts::Text(texts::TextId::PortInUse);
    return text;
}

// OnRefresh passes current_ itself, so current may refer to the member assigned here; string
// self-assignment leaves it unchanged.
void CPortListDlg::Refresh(const std::string& current) {
    current_ = current;
    // An empty lister counts as a system without ports.
    ports_ = lister_ ? lister_() : std::vector<Port>{};
    SetDlgItemText(kHint, ports_.empty()
                              ? std::string(texts::Text(texts::TextId::NoPorts))
                              : std::string(texts::Text(texts::TextId::ChoosePortHint)));
    // The page of the port in use, else the first.
    std::size_t first = 0;
    // Integer division rounds down to the start of a page: index 10 gives 10 / 8 * 8 = 8. A device
    // that is not listed leaves page 0.
    for (std::size_t i = 0; i < ports_.size(); ++i)
        if (ports_[i].device == current_) first = i / kRows * kRows;
    ShowPage(first);
}

// Callers pass multiples of kRows within the list, or 0. With 10 ports and first 8, rows 0 and 1
// show ports 8 and 9 and the other six are hidden.
void CPortListDlg::ShowPage(std::size_t first) {
    first_ = first;
    for (int row = 0; row < kRows; ++row) {
        ui::Control* button = GetDlgItem(kFirstRow + row);
        const std::size_t index = first_ + static_cast<std::size_t>(row);
        if (index < ports_.size()) {
            button->SetWindowText(RowText(ports_[index], ports_[index].device == current_));
            button->ShowWindow(true);
        } else {
            button->ShowWindow(false);
        }
    }
    // Both paging buttons appear once there are more than eight ports; at either end the one that
    // leads nowhere is disabled, not hidden.
    GetDlgItem(kPreviousButton)->ShowWindow(ports_.size() > kRows);
    GetDlgItem(kNextButton)->ShowWindow(ports_.size() > kRows);
    GetDlgItem(kPreviousButton)->EnableWindow(first_ > 0);
    GetDlgItem(kNextButton)->EnableWindow(first_ + kRows < ports_.size());
    Invalidate();
}

// The reverse of OnRow's conversion: with first_ at 8, index 9 gives 1410 + 1 = 1411.
int CPortListDlg::RowOf(std::size_t index) const {
    if (index < first_ || index >= first_ + kRows || index >= ports_.size()) return 0;
    return kFirstRow + static_cast<int>(index - first_);
}

void CPortListDlg::OnRow(int id) {
    const std::size_t index = first_ + static_cast<std::size_t>(id - kFirstRow);
    // Ignores a click on a row that has no port behind it.
    if (index >= ports_.size()) return;
    // Copied: choosing may read the list again.
    const std::string device = ports_[index].device;
    chooser_(device);
}

void CPortListDlg::OnPrevious() {
    // The test also keeps the unsigned subtraction from wrapping below zero.
    if (first_ >= kRows) ShowPage(first_ - kRows);
}

void CPortListDlg::OnNext() {
    // Moves on only if the next page has at least one port.
    if (first_ + kRows < ports_.size()) ShowPage(first_ + kRows);
}
