#include "RtnDlg.h"

CRtnDlg::CRtnDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CRtnDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
