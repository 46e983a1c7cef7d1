#include "RCSetupDlg.h"

CRCSetupDlg::CRCSetupDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CRCSetupDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
