#include "AdvDlg.h"

#include "PageBackground.h"

CAdvDlg::CAdvDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {}

void CAdvDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
}

void CAdvDlg::SelectTab(int) {}
