// The Qt implementation's message box.

#include <QGuiApplication>
#include <QMessageBox>

#include "Platform.h"
#include "QtText.h"
#include "QtWindow.h"

namespace ui {

void platform::ShowMessageBox(Dialog* owner, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), ToQt(text),
                    QMessageBox::Ok, owner != nullptr ? owner->Native().window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui
