#include "TaskPage.h"

#include <string>

#include "PageBackground.h"
#include "RequestSink.h"
#include "Texts.h"
#include "WindowMessages.h"

CTaskPage::CTaskPage(ui::Dialog* menu, IRequestSink* requests)
    : ui::Dialog(menu), m_pRequests(requests) {}

void CTaskPage::OnInitDialog() {
    ResizeWindow(830, 390);
    SetBackgroundColor(kTaskPageBackground);
}

bool CTaskPage::SendRequest(unsigned id, ui::WPARAM wParam, ui::LPARAM lParam) {
    return m_pRequests != nullptr && m_pRequests->Send(id, wParam, lParam);
}

void CTaskPage::WriteConfirmed(unsigned confirmingPage, const std::function<void()>& writes) {
    m_writeOutcome = WriteOutcome::NotConnected;
    m_strUnconfirmed.clear();
    SendRequest(WM_REQ_BEGIN_CONFIRMED_WRITES);
    writes();
    SendRequest(WM_REQ_CONFIRM_WRITES, confirmingPage);
    switch (m_writeOutcome) {
    case WriteOutcome::Confirmed:
        MessageBox(texts::Text(texts::TextId::WrittenConfirmed));
        break;
    case WriteOutcome::Unconfirmed:
        // The values may well have arrived: only their echo is missing.
        MessageBox(texts::Format(texts::TextId::UnconfirmedWrites, m_strUnconfirmed.c_str()));
        break;
    case WriteOutcome::NotConnected:
        MessageBox(texts::Text(texts::TextId::NotConnectedNotWritten));
        break;
    }
}
