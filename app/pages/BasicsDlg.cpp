#include "BasicsDlg.h"

#include "PageBackground.h"

CBasicsDlg::CBasicsDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {}

void CBasicsDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
}
