#pragma once
// The self-test page of the advanced menu: the live attitude, and one verdict per sensor
// (transmitter, accelerometer, barometer, compass, GPS) read from the controller's pre-arm
// texts. A click starts a test; the main window passes each pre-arm text to ApplyPreArmText
// while the page is visible and writes the angles into 1177, 1178 and 1179.
//
// Threads: window thread only.

#include <QString>

#include "TaskPage.h"

class CFcTestDlg : public CTaskPage {
public:
    /// A hidden child of the advanced menu, which owns it.
    explicit CFcTestDlg(ui::Dialog* menu);

    /// One severity-3 text of the controller: every known complaint it contains turns its
    /// sensor's verdict red, later rows of the table overwriting earlier ones; then, when the
    /// mode switch (channel 5) is not high, compass and GPS ask for P mode, whatever the text.
    void ApplyPreArmText(const QString& text, bool modeChannelHigh);

    /// The verdict labels: transmitter, accelerometer, barometer, compass, GPS.
    static constexpr int kVerdictIds[] = {1181, 1183, 1185, 1187, 1188};

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CFcTestDlg> kCommands;

    void OnStartTest();
    void SetVerdict(int id, const QString& text);
};
