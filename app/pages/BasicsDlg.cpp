#include "BasicsDlg.h"

#include "PageBackground.h"
#include "RCSetupDlg.h"

CBasicsDlg::CBasicsDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {}

void CBasicsDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    m_pRcDlg = new CRCSetupDlg(this);
    m_pRcDlg->Create();
    SelectTab(1078);
}

void CBasicsDlg::SelectTab(int tabId) {
    if (m_pRcDlg == nullptr) return;
    if (tabId == 1078) m_pRcDlg->MoveWindow({10, 45, 830, 390});
    m_pRcDlg->ShowWindow(tabId == 1078);
}
