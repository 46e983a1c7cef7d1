#pragma once
// The Qt implementation's widget of a control, for the code that draws or inspects it as Qt
// sees it (the implementation itself and its own tests).

#include <QWidget>

#include "Control.h"

namespace ui {

/// The widget that control is; every control of the Qt implementation is one. Null for null.
inline QWidget* WidgetOf(Control* control) { return dynamic_cast<QWidget*>(control); }
inline const QWidget* WidgetOf(const Control* control) {
    return dynamic_cast<const QWidget*>(control);
}

}  // namespace ui
