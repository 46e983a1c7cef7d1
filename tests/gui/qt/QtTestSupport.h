#pragma once
// Helpers of the Qt implementation's own suites: texts written as Qt strings, and what a widget's
// window has painted.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <ostream>
#include <string>

#include "Color.h"

/// Test failures print a text as the UTF-8 it is.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The window platform's texts are UTF-8; these suites write some expected texts as Qt literals,
// which compare as the same text.
inline bool operator==(const std::string& text, const QString& expected) {
    return text == expected.toStdString();
}
inline bool operator!=(const std::string& text, const QString& expected) {
    return !(text == expected);
}

namespace gui_test {

/// What the window of widget has painted so far (its backing store), as one image of the whole
/// window. Unlike QWidget::grab this shows only what repaints have produced.
QImage Painted(const QWidget& widget);

/// The painted colour at point p of widget (widget coordinates).
ui::Color PaintedColour(const QWidget& widget, QPoint p);

}  // namespace gui_test
