#include "FcTestDlg.h"

CFcTestDlg::CFcTestDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CFcTestDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
