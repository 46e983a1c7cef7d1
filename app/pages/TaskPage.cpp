#include "TaskPage.h"

#include "PageBackground.h"

CTaskPage::CTaskPage(ui::Dialog* menu) : ui::Dialog(menu) {}

void CTaskPage::OnInitDialog() {
    resize(830, 390);
    SetBackgroundColor(kTaskPageBackground);
}

bool CTaskPage::SendRequest(unsigned id, ui::WPARAM wParam, ui::LPARAM lParam) {
    ui::Dialog* menu = GetParentDialog();
    ui::Dialog* mainWindow = menu != nullptr ? menu->GetParentDialog() : nullptr;
    return mainWindow != nullptr && mainWindow->SendMessage(id, wParam, lParam);
}
