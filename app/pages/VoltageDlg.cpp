#include "VoltageDlg.h"

CVoltageDlg::CVoltageDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CVoltageDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
