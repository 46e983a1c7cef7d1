#pragma once
// The voltage protection (Advanced) page of its menu. Its controls come with the page's own work; until then it is the
// white task page with nothing on it.

#include "TaskPage.h"

class CVoltageDlg : public CTaskPage {
public:
    /// A hidden child of its menu page; lives as long as it.
    explicit CVoltageDlg(ui::Dialog* menu);

protected:
    void OnInitDialog() override;
};
