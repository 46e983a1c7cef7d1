#include "CompassDlg.h"

CCompassDlg::CCompassDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CCompassDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
