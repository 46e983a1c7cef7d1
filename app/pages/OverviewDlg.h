#pragma once
// The overview page: the read-only dashboard that the main window shows first, in its content
// area (850 x 445 pixels). Under "基础" the four stick channels, under "高级" the return-home
// altitude and the barometric pressure. Four more groups (aircraft, transmitter, sensitivity,
// voltage protection) and a GPS altitude line are laid out hidden; the main window keeps their
// values current all the same.
//
// The page holds no data: the main window's handlers write its controls directly, by id. Its
// only visible action is a click on the return-home altitude 1074, which asks the main window
// for the return-home page. Window thread only.

#include "ControlTable.h"
#include "Dialog.h"
#include "MessageMap.h"

class COverviewDlg : public ui::Dialog {
public:
    /// A hidden child of the main window, which receives its requests; lives as long as it.
    explicit COverviewDlg(ui::Dialog* mainWindow);

protected:
    /// Lays out the controls with their fonts, colours and "N/A" texts, puts the trackbars at
    /// 900 of 900..2100 and hides the hidden groups.
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<COverviewDlg> kCommands;

    /// Sends request to the main window, both parameters 0.
    void Request(unsigned request);
    void OnReturnAltitudeClicked();
    void OnFrameTypeClicked();
    void OnReceiverTypeClicked();
    void OnSensitivityClicked();
    void OnVoltageClicked();
};
