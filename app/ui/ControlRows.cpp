// A window's controls made from its table, the same on every platform: the platform makes the
// control of each row's kind; the row's place, text, colours, font and flags are given here,
// through the operations every control has.

#include <memory>
#include <string>

#include "ButtonST.h"
#include "ColorStaticST.h"
#include "Dialog.h"
#include "Platform.h"
#include "Texts.h"

namespace ui {

namespace {

// Whether a control of kind shows the text of its row: caption, label, contents or title.
bool ShowsText(Kind kind) {
    switch (kind) {
        case Kind::ColorStatic:
        case Kind::ColorButton:
        case Kind::PushButton:
        case Kind::Edit:
        case Kind::Frame:
            return true;
        case Kind::Picture:
        case Kind::BmpButton:
        case Kind::Trackbar:
        case Kind::SpinButtons:
            return false;
    }
    return false;
}

// The row's colours, for the kinds that take them; a colour the row leaves out stays the
// control's own.
void GiveColours(Control& control, const ControlRow& row) {
    if (auto* label = dynamic_cast<CColorStaticST*>(&control)) {
        if (row.textColor) label->SetTextColor(*row.textColor);
        if (row.bkColor) label->SetBkColor(*row.bkColor);
    } else if (auto* button = dynamic_cast<CButtonST*>(&control)) {
        button->SetRestColors(row.bkColor.value_or(button->RestBackground()),
                              row.textColor.value_or(button->RestText()), false);
    }
}

}  // namespace

void Dialog::CreateControls(std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        std::unique_ptr<Control> control = platform::MakeControl(*this, *window_, row);
        if (control == nullptr) continue;
        control->MoveWindow(row.place);
        control->SetFont(row.font);
        GiveColours(*control, row);
        if (ShowsText(row.kind))
            control->SetWindowText(row.text ? std::string(texts::Text(*row.text)) : std::string());
        if ((row.flags & Disabled) != 0) control->EnableWindow(false);
        if ((row.flags & Hidden) == 0) control->ShowWindow(true);
        // The first control of an id stays the one that lookups find.
        controls_.emplace(row.id, std::move(control));
    }
}

}  // namespace ui
