#include "QtScreenFit.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include "WindowScale.h"

namespace ui {

namespace {

// Kept on each screen: its scale as Orvel first met it, and the factor Orvel set on it.
constexpr char kNaturalScale[] = "orvelNaturalScale";
constexpr char kScreenFactor[] = "orvelScreenFactor";
// Kept on the window: its screen is watched.
constexpr char kWatched[] = "orvelKeptOnScreen";

void SetScreenFactor(QScreen& screen, qreal factor) {
    screen.setProperty(kScreenFactor, factor);
    // Qt has no public way to change a screen's scale once it runs; this is the one its
    // QT_SCREEN_SCALE_FACTORS setting takes. It stands in for the scale Qt derives from the
    // screen's DPI, and QT_SCALE_FACTOR multiplies it.
    QHighDpiScaling::setScreenFactor(&screen, factor);
}

void Fit(QWidget& window) {
    QWindow* handle = window.windowHandle();
    QScreen* screen = handle != nullptr ? handle->screen() : nullptr;
    if (screen == nullptr) return;
    if (!screen->property(kNaturalScale).isValid())
        screen->setProperty(kNaturalScale, screen->devicePixelRatio());
    const qreal natural = screen->property(kNaturalScale).toReal();
    const qreal ratio = screen->devicePixelRatio();
    const QSize work = screen->availableGeometry().size() * ratio;  // device pixels
    const qreal fitted =
        FitScale(natural, window.width(), window.height(), work.width(), work.height());
    if (qFuzzyCompare(ratio, fitted)) return;
    // The factor replaces the screen's own part of the scale; QT_SCALE_FACTOR's part stays.
    // Which part is which shows once a factor is in place.
    const QVariant set = screen->property(kScreenFactor);
    if (!set.isValid()) {
        SetScreenFactor(*screen, fitted / natural);
        if (qFuzzyCompare(screen->devicePixelRatio(), fitted)) return;
    }
    const qreal global =
        screen->devicePixelRatio() / screen->property(kScreenFactor).toReal();
    SetScreenFactor(*screen, fitted / global);
}

}  // namespace

void KeepOnScreen(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || window.property(kWatched).isValid()) return;
    window.setProperty(kWatched, true);
    QPointer<QWidget> guarded(&window);
    const auto fitAgain = [guarded] {
        if (guarded) Fit(*guarded);
    };
    QObject::connect(handle, &QWindow::screenChanged, &window, fitAgain);
    for (QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::availableGeometryChanged, &window, fitAgain);
    Fit(window);
}

}  // namespace ui
