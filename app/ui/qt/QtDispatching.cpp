#include "Dispatching.h"

#include <QEventLoop>
#include <QTimer>

namespace ui {

void RepeatWhileDispatching(const std::function<bool()>& step, int pauseMs) {
    while (!step()) {
        QEventLoop loop;
        QTimer::singleShot(pauseMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

}  // namespace ui
