#pragma once
// The Qt implementation's controls: each is a Qt widget and the platform's control at once, a
// child widget of its window's NativeWindow, owned by its Dialog.

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>

#include "BmpButtonEx.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "QtOwnerDrawnButton.h"
#include "SpinButtons.h"
#include "StandardControls.h"

namespace ui {

class QtPushButton : public QPushButton, public PushButton {
public:
    QtPushButton(Dialog* owner, QWidget* parent, int id);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
};

class QtTrackbar : public QSlider, public Trackbar {
public:
    QtTrackbar(Dialog* owner, QWidget* parent, int id);

protected:
    void NativeRange() override;
    void NativePosition() override;
};

class QtEdit : public QLineEdit, public Edit {
public:
    /// A read-only edit shows dark text and takes no focus.
    QtEdit(Dialog* owner, QWidget* parent, int id, bool readOnly);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    bool IsReadOnly() const override { return isReadOnly(); }
};

class QtFrame : public QWidget, public Frame {
public:
    QtFrame(Dialog* owner, QWidget* parent, int id);
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string title_;
};

class QtPicture : public QWidget, public Picture {
public:
    QtPicture(Dialog* owner, QWidget* parent, int id, bool notify, bool centred);

protected:
    void NativeBitmap() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap bitmap_;  // drawn from the bitmap id's source when first painted
    bool bitmapDrawn_ = true;
    bool notify_;
    bool centred_;
};

class QtSpinButtons : public QWidget, public SpinButtons {
public:
    QtSpinButtons(Dialog* owner, QWidget* parent, int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Arrow { None, Up, Down };
    Arrow ArrowAt(int y) const;
    Arrow pressed_ = Arrow::None;
};

class QtColorStatic : public QWidget, public CColorStaticST {
public:
    QtColorStatic(Dialog* owner, QWidget* parent, int id, bool notify);

protected:
    void Redraw() override { update(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool notify_;
};

class QtColorButton : public OwnerDrawnButton, public CButtonST {
public:
    QtColorButton(Dialog* owner, QWidget* parent, int id);
    void Repaint() override { update(); }
    bool IsActive() const override;
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class QtBitmapButton : public OwnerDrawnButton, public CBmpButtonEx {
public:
    QtBitmapButton(Dialog* owner, QWidget* parent, int id);
    QSize sizeHint() const override;

protected:
    bool LoadFaces(const ImageIds& ids, Color transparent) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // One drawn place: its resource id and, once first needed, its image.
    struct Face {
        unsigned id = 0;
        QPixmap image;
        bool drawn = true;
    };
    /// The image of place 0..2, drawn from its source on first use.
    const QPixmap& Image(std::size_t place) const;

    mutable std::array<Face, 3> faces_;
    Color transparent_;
};

}  // namespace ui
