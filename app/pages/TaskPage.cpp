#include "TaskPage.h"

#include <string>

#include "PageBackground.h"
#include "RequestSink.h"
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
        MessageBox("已写入, 飞控已确认。");
        break;
    case WriteOutcome::Unconfirmed:
        // The values may well have arrived: only their echo is missing.
        MessageBox(std::string("飞控没有及时确认这些参数的写入: ") + m_strUnconfirmed +
                   std::string("。这些参数可能已经写入飞控, 也可能没有。请检查连接后重试。"));
        break;
    case WriteOutcome::NotConnected:
        MessageBox("飞控未连接, 没有写入。请先连接飞控。");
        break;
    }
}
