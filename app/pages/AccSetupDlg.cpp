#include "AccSetupDlg.h"

CAccSetupDlg::CAccSetupDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CAccSetupDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
