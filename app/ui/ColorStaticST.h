#pragma once
// A static text in its own text and background colours. The text is always plain: text that
// comes from the controller is drawn as it stands and never read as markup.

#include <QWidget>
#include <optional>

#include "Color.h"
#include "Control.h"

namespace ui {
/// Where a static's text stands.
enum class TextAlign {
    TopLeft,  ///< left and top, wrapping at word and CJK character boundaries
    Centre,   ///< centred both ways, wrapping likewise
};
}  // namespace ui

class CColorStaticST : public QWidget, public ui::Control {
public:
    /// A child of owner, reporting clicks to it only when notify is set; otherwise the control
    /// lets the mouse through to the window beneath, so the window can be dragged by it.
    explicit CColorStaticST(ui::Dialog* owner = nullptr, int id = 0, bool notify = false);
    ~CColorStaticST() override;

    /// Takes effect at once, also while the control is hidden. Window thread only.
    void SetTextColor(COLORREF colour);
    /// Fills the whole control with colour from now on. Until the first call the control has
    /// no background of its own and shows its window's. Window thread only.
    void SetBkColor(COLORREF colour);
    COLORREF GetTextColor() const { return text_; }
    std::optional<COLORREF> GetBkColor() const { return bk_; }

    /// TopLeft by default.
    void SetAlignment(ui::TextAlign alignment);

    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    COLORREF text_ = ui::kBlack;
    std::optional<COLORREF> bk_;
    std::string caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool notify_;
};
