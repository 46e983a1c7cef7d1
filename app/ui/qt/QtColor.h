#pragma once
// The Qt implementation's conversion between the windows' colours and Qt's.

#include <QColor>
#include <cstdint>

#include "Color.h"

namespace ui {

inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }
inline Color FromQColor(const QColor& c) {
    return Color(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                 static_cast<std::uint8_t>(c.blue()));
}

}  // namespace ui
