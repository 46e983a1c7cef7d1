// The main window's handlers for the transmitter: the RC channels and the receiver type the
// controller reports, and the RC setup page's requests.

#include "AssistantDlg.h"

void CAssistantDlg::OnReqRcOffNotice(ui::WPARAM, ui::LPARAM) {
    MessageBox(QStringLiteral("RC OFF"));
}
