#include "SensetiveDlg.h"

CSensetiveDlg::CSensetiveDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CSensetiveDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
