#pragma once
// The sensitivity (Basics) page of its menu. Its controls come with the page's own work; until then it is the
// white task page with nothing on it.

#include "TaskPage.h"

class CSensetiveDlg : public CTaskPage {
public:
    /// A hidden child of its menu page; lives as long as it.
    explicit CSensetiveDlg(ui::Dialog* menu);

protected:
    void OnInitDialog() override;
};
