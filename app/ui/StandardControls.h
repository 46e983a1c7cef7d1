#pragma once
// The platform's plain controls, each a Qt widget that knows its id and its window.

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "Control.h"
#include "QtText.h"

namespace ui {

/// A push button with a caption; its click goes to its window.
class PushButton : public QPushButton, public Control {
public:
    PushButton(Dialog* owner, int id);
    void SetWindowText(const std::string& text) override { setText(ToQt(text)); }
    std::string GetWindowText() const override { return FromQt(text()); }
};

/// A horizontal trackbar. Positions outside the range stand at the nearer end.
class Trackbar : public QSlider, public Control {
public:
    Trackbar(Dialog* owner, int id);
    void SetRange(int minimum, int maximum);
    /// Window thread only; redraws at once.
    void SetPos(int position);
    int GetPos() const { return value(); }
    int GetRangeMin() const { return minimum(); }
    int GetRangeMax() const { return maximum(); }
};

/// A one-line edit field.
class Edit : public QLineEdit, public Control {
public:
    Edit(Dialog* owner, int id);
    void SetWindowText(const std::string& text) override { setText(ToQt(text)); }
    std::string GetWindowText() const override { return FromQt(text()); }
};

/// A group box: a thin line around other controls, broken by its caption when it has one. It
/// fills nothing, so the window's background shows inside. Takes no clicks.
class Frame : public QWidget, public Control {
public:
    Frame(Dialog* owner, int id);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return FromQt(title_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

/// One bitmap by resource id, drawn at its own size from the top left corner, or centred in the
/// control when centred is set (a bitmap larger than the control loses the same on each side,
/// the odd pixel on the right and bottom). Takes no clicks unless notify is set, so a window can
/// be dragged by its pictures.
class Picture : public QWidget, public Control {
public:
    Picture(Dialog* owner, int id, bool notify = false, bool centred = false);
    /// Shows the bitmap of id; 0 or an unknown id shows nothing. Window thread only.
    void SetBitmap(unsigned id);
    unsigned GetBitmapId() const { return bitmapId_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap bitmap_;
    unsigned bitmapId_ = 0;
    bool notify_;
    bool centred_;
};

}  // namespace ui
