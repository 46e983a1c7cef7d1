#pragma once
// The Qt implementation's one conversion between the platform's text (UTF-8) and Qt's.

#include <QString>
#include <string>

namespace ui {

inline QString ToQt(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace ui
