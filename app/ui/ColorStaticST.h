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

namespace ui {
/// Has every colour static that changed since the last call drawn again, if what it shows now
/// differs from what it was last drawn with. The platform calls it when the handler that set
/// them has returned and before its loop paints, and before a paint it makes at once. Window
/// thread only.
void RedrawChangedStatics();
}  // namespace ui

class CColorStaticST : public ui::Control {
public:
    ~CColorStaticST() override;

    /// Take effect at once, also while the control is hidden: a paint always shows the latest
    /// state. A static set to something else and back before the platform redraws the changed
    /// ones (a page resetting its labels and marking the same one again) is not drawn again.
    /// Window thread only.
    void SetTextColor(ui::Color colour);
    /// Fills the whole control with colour from now on. Until the first call the control has
    /// no background of its own and shows its window's. Window thread only.
    void SetBkColor(ui::Color colour);
    ui::Color GetTextColor() const { return look_.text; }
    std::optional<ui::Color> GetBkColor() const { return look_.bk; }

    /// TopLeft by default.
    void SetAlignment(ui::TextAlign alignment);
    ui::TextAlign GetAlignment() const { return look_.alignment; }

    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return look_.caption; }

protected:
    /// A static of owner. One that reports clicks (the row's Notify) takes the mouse; any other
    /// lets it through to the window beneath, so the window can be dragged by it.
    CColorStaticST(ui::Dialog* owner, int id) : ui::Control(owner, id) {}
    /// What the static shows changed: the platform draws it again from the event loop.
    virtual void Redraw() = 0;

private:
    friend void ui::RedrawChangedStatics();
    struct Look {
        ui::Color text = ui::kBlack;
        std::optional<ui::Color> bk;
        std::string caption;
        ui::TextAlign alignment = ui::TextAlign::TopLeft;
        bool operator==(const Look&) const = default;
    };
    /// Something was set: the static waits for RedrawChangedStatics.
    void Changed();

    Look look_;   // what a paint draws
    Look drawn_;  // what the platform was last asked to draw
    bool waiting_ = false;  // among the changed statics
};
