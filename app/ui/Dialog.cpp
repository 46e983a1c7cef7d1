// What every window platform shares of a window: its life, its controls by id, its tables, the
// bookkeeping of its own shown state, and what the user does to it (drag, Enter, close).

#include "Dialog.h"

#include <utility>

#include "MessageBox.h"
#include "Platform.h"

namespace ui {

Dialog::Dialog(Dialog* parent)
    : parent_(parent),
      window_(platform::MakeWindow(*this, parent != nullptr ? parent->window_.get() : nullptr)) {
    if (parent != nullptr) parent->children_.push_back(this);
}

Dialog::~Dialog() {
    // Children first, as child windows go before their parent; each leaves the list as it goes.
    for (Dialog* child : std::exchange(children_, {})) delete child;
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    controls_.clear();
    window_.reset();
}

int Dialog::DoModal() {
    ended_ = false;
    Create();
    if (ended_) return result_;
    MakeNativeControls();
    return platform::RunModal(*window_);
}

void Dialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    platform::EndModal(*window_, result);
}

void Dialog::Create() {
    if (created_) return;
    created_ = true;
    OnInitDialog();
}

void Dialog::OnInitDialog() {}

void Dialog::OnShowWindow(bool) {}

void Dialog::OnDevicesChanged() {}

Control* Dialog::GetDlgItem(int id) const {
    const auto it = controls_.find(id);
    return it != controls_.end() ? it->second.get() : nullptr;
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    if (auto* control = GetDlgItem(id)) control->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    const auto* control = GetDlgItem(id);
    return control != nullptr ? control->GetWindowText() : std::string();
}

Dialog* Dialog::GetParentDialog() const { return parent_; }

void Dialog::ShowWindow(bool show) {
    const bool wasShown = platform::IsShown(*window_);
    // Coming on screen: the controls' native windows are made first, while the window is still
    // hidden, so it is drawn once, whole.
    if (show && (parent_ == nullptr || parent_->IsWindowVisible())) MakeNativeControls();
    platform::SetShown(*window_, show);
    if (wasShown != show) OnShowWindow(show);
}

void Dialog::MakeNativeControls() {
    platform::MakeControls(*window_);
    for (Dialog* child : children_)
        if (platform::IsShown(*child->window_)) child->MakeNativeControls();
}

// ---- Application messages ----

bool Dialog::Deliver(unsigned id, WPARAM wParam, LPARAM lParam) {
    if (!messages_.routes || !messages_.routes(id)) return false;
    messages_.run(id, wParam, lParam);
    return true;
}

bool Dialog::RoutesMessage(unsigned id) const { return messages_.routes && messages_.routes(id); }

// ---- Commands ----

bool Dialog::OnCommand(int controlId) {
    if (!RoutesCommand(controlId)) return false;
    commands_.run(controlId);
    return true;
}

bool Dialog::RoutesCommand(int controlId) const {
    return commands_.routes && commands_.routes(controlId);
}

bool Dialog::OnSpinDelta(int spinId, int delta) {
    if (!spins_.routes || !spins_.routes(spinId)) return false;
    spins_.run(spinId, delta);
    return true;
}

void Dialog::OnTimer(unsigned) {}

void Dialog::MessageBox(const std::string& text) { ui::MessageBox(this, text); }

// ---- What the user does to the window ----

void Dialog::OnClose() {
    // A close request from the system takes the window's own close path when it has one, so
    // that whatever the accept command releases is released.
    if (!OnCommand(IDOK)) EndDialog(IDCANCEL);
}

void Dialog::OnKey(WindowKey key) {
    // Enter is the window's accept command; a page without one keeps Enter to itself rather
    // than letting it close the main window. There is no cancel command: leaving goes through
    // the window's close path, so Escape does nothing.
    if (key == WindowKey::Enter) OnCommand(IDOK);
}

void Dialog::OnPointerPressed(Point pointer) {
    // Only a top-level window moves; a press on a page's free surface stays on the page.
    if (parent_ != nullptr) return;
    if (platform::StartSystemMove(*window_)) return;
    dragOffset_ = pointer - platform::WindowOrigin(*window_);
    platform::DragStarted(*window_);
}

void Dialog::OnPointerMoved(Point pointer) {
    if (dragOffset_) platform::MoveWindowTo(*window_, pointer - *dragOffset_);
}

void Dialog::OnPointerReleased() {
    if (!dragOffset_) return;
    dragOffset_.reset();
    platform::DragEnded(*window_);
}

}  // namespace ui
