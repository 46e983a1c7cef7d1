#include "MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <utility>

#include "Dialog.h"
#include "QtText.h"

namespace ui {

namespace {

MessageBoxPresenter& CurrentPresenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

void ShowPlatformBox(Dialog* owner, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), ToQt(text),
                    QMessageBox::Ok, owner != nullptr ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void MessageBox(Dialog* owner, const std::string& text) {
    // A copy, so that a presenter that replaces itself while open stays alive until it returns.
    const MessageBoxPresenter presenter = CurrentPresenter();
    if (presenter)
        presenter(owner, text);
    else
        ShowPlatformBox(owner, text);
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

}  // namespace ui
