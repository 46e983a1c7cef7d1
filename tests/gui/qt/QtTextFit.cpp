// The layout-fit test's measures on Qt: the control widget's own font through QFontMetricsF, on
// a screen whose scale is set as Qt's QT_SCREEN_SCALE_FACTORS sets it. Qt lays widgets out in
// layout pixels at every scale; the extents are those times the window's device pixel ratio.

#include <QFontMetricsF>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <cmath>

#include "Dialog.h"
#include "QtControl.h"
#include "QtText.h"
#include "QtWindow.h"
#include "TextFit.h"
#include "WindowTesting.h"

namespace gui_test {

namespace {

qreal RatioOf(const QWidget& widget) { return widget.devicePixelRatioF(); }

// To whole device pixels, as the system's measures of a text are: a fraction of a pixel of a
// glyph's advance is its side bearing, not ink.
int Device(qreal layoutPixels, qreal ratio) {
    return static_cast<int>(std::lround(layoutPixels * ratio));
}

}  // namespace

void LayOutAtScale(ui::Dialog& window, double scale) {
    QWidget& widget = window.Native();
    QWindow* handle = widget.windowHandle();
    if (handle == nullptr || handle->screen() == nullptr) return;
    QHighDpiScaling::setScreenFactor(handle->screen(), scale);
    DispatchPending();
}

Room RoomOf(const ui::Control& control) {
    const QWidget& widget = *ui::WidgetOf(&control);
    const qreal ratio = RatioOf(widget);
    return {static_cast<int>(std::lround(widget.width() * ratio)),
            static_cast<int>(std::lround(widget.height() * ratio))};
}

TextExtent MeasureText(const ui::Control& control, const std::string& text, int wrapWidth) {
    const QWidget& widget = *ui::WidgetOf(&control);
    const qreal ratio = RatioOf(widget);
    const QFontMetricsF metrics(widget.font(), &widget);
    const QString qtext = ui::ToQt(text);
    const QRectF oneLine = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextSingleLine, qtext);
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, wrapWidth / ratio, 1e6),
                                                Qt::TextWordWrap, qtext);
    // The glyphs' box about the baseline, which lies the font's ascent below the line's top.
    const QRectF ink = metrics.tightBoundingRect(qtext);
    const auto fromTop = [&](qreal y) {
        return static_cast<int>(std::lround((metrics.ascent() + y) * ratio));
    };
    return {Device(oneLine.width(), ratio), Device(metrics.height(), ratio), fromTop(ink.top()),
            fromTop(ink.bottom()), Device(wrapped.height(), ratio)};
}

}  // namespace gui_test
