#include "FrameSetupDlg.h"

CFrameSetupDlg::CFrameSetupDlg(ui::Dialog* menu) : CTaskPage(menu) {}

void CFrameSetupDlg::OnInitDialog() { CTaskPage::OnInitDialog(); }
