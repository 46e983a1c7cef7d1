#include "OverviewDlg.h"

#include "PageBackground.h"

COverviewDlg::COverviewDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {}

void COverviewDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
}
