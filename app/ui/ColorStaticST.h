#pragma once
// A static text in its own text and background colours. The text is always plain: text that
// comes from the controller is drawn as it stands and never read as markup. The window platform
// draws it from the state kept here.

#include <optional>
#include <string>

#include "Color.h"
#include "Control.h"

namespace ui {
/// Where a static's text stands.
enum class TextAlign {
    TopLeft,  ///< left and top, wrapping at word and CJK character boundaries
    Centre,   ///< centred both ways, wrapping likewise
};
}  // namespace ui

class CColorStaticST : public ui::Control {
public:
    /// Take effect at once, also while the control is hidden. Window thread only.
    void SetTextColor(ui::Color colour);
    /// Fills the whole control with colour from now on. Until the first call the control has
    /// no background of its own and shows its window's. Window thread only.
    void SetBkColor(ui::Color colour);
    ui::Color GetTextColor() const { return text_; }
    std::optional<ui::Color> GetBkColor() const { return bk_; }

    /// TopLeft by default.
    void SetAlignment(ui::TextAlign alignment);
    ui::TextAlign GetAlignment() const { return alignment_; }

    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return caption_; }

protected:
    /// A static of owner. One that reports clicks (the row's Notify) takes the mouse; any other
    /// lets it through to the window beneath, so the window can be dragged by it.
    CColorStaticST(ui::Dialog* owner, int id) : ui::Control(owner, id) {}
    /// The state changed: the platform draws the control again from the event loop.
    virtual void Redraw() = 0;

private:
    ui::Color text_ = ui::kBlack;
    std::optional<ui::Color> bk_;
    std::string caption_;
    ui::TextAlign alignment_ = ui::TextAlign::TopLeft;
};
