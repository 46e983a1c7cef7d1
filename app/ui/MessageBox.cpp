#include "MessageBox.h"

#include <utility>

#include "Platform.h"

namespace ui {

namespace {

MessageBoxPresenter& CurrentPresenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

}  // namespace

void MessageBox(Dialog* owner, const std::string& text) {
    // A copy, so that a presenter that replaces itself while open stays alive until it returns.
    const MessageBoxPresenter presenter = CurrentPresenter();
    if (presenter)
        presenter(owner, text);
    else
        platform::ShowMessageBox(owner, text);
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

}  // namespace ui
