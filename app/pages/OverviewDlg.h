#pragma once
// The overview page: the read-only dashboard that the main window shows first, in its content
// area (850 x 445 pixels). Under Basics the four stick channels, under Advanced the return-home
// altitude and the barometric pressure. Four more groups (aircraft, transmitter, sensitivity,
// voltage protection) and a GPS altitude line are laid out hidden; the main window keeps their
// values current all the same.
//
// The page holds no data: the main window's handlers write its controls directly, by id. Its
// only visible action is a click on the return-home altitude kReturnAltitudeValue, which asks the
// main window for the return-home page. Window thread only.

#include "ControlTable.h"
#include "Dialog.h"
#include "MessageMap.h"

class IRequestSink;

class COverviewDlg : public ui::Dialog {
public:
    // ---- Control ids, as the layout table numbers them ----
    static constexpr int kBackgroundLabel = 1017;
    static constexpr int kBasicsHeading = 1023;
    static constexpr int kChannelsGroup = 1042;
    static constexpr int kChannelsTitle = 1043;
    static constexpr int kRollCaption = 1048;
    static constexpr int kPitchCaption = 1049;
    static constexpr int kThrottleCaption = 1050;
    static constexpr int kYawCaption = 1051;
    static constexpr int kRollLowEnd = 1209;
    static constexpr int kPitchLowEnd = 1211;
    static constexpr int kThrottleLowEnd = 1213;
    static constexpr int kYawLowEnd = 1215;
    static constexpr int kRollTrackbar = 1052;
    static constexpr int kPitchTrackbar = 1054;
    static constexpr int kThrottleTrackbar = 1056;
    static constexpr int kYawTrackbar = 1058;
    static constexpr int kRollHighEnd = 1210;
    static constexpr int kPitchHighEnd = 1212;
    static constexpr int kThrottleHighEnd = 1214;
    static constexpr int kYawHighEnd = 1216;
    static constexpr int kRollValue = 1053;                ///< channel 1, microseconds
    static constexpr int kPitchValue = 1055;               ///< channel 2
    static constexpr int kThrottleValue = 1057;            ///< channel 3
    static constexpr int kYawValue = 1059;                 ///< channel 4
    static constexpr int kAdvancedHeading = 1060;
    static constexpr int kReturnGroup = 1071;
    static constexpr int kReturnTitle = 1072;
    static constexpr int kReturnAltitudeCaption = 1073;
    static constexpr int kReturnAltitudeValue = 1074;      ///< RTL_ALT in whole metres, "25M"
    static constexpr int kPressureCaption = 1329;
    static constexpr int kPressureValue = 1331;            ///< the controller's pressure, hPa
    static constexpr int kAirframeGroup = 1026;            ///< hidden with its labels
    static constexpr int kAirframeTitle = 1027;
    static constexpr int kAirframeCaption = 1028;
    static constexpr int kAirframeValue = 1029;
    static constexpr int kReceiverGroup = 1030;            ///< hidden with its labels
    static constexpr int kReceiverTitle = 1031;
    static constexpr int kReceiverCaption = 1032;
    static constexpr int kReceiverValue = 1033;
    static constexpr int kGainsGroup = 1034;               ///< hidden with its labels
    static constexpr int kGainsTitle = 1035;
    static constexpr int kRollGainCaption = 1036;
    static constexpr int kRollGainValue = 1045;
    static constexpr int kPitchGainCaption = 1039;
    static constexpr int kPitchGainValue = 1046;
    static constexpr int kYawGainCaption = 1040;
    static constexpr int kYawGainValue = 1047;
    static constexpr int kVoltageGroup = 1061;             ///< hidden with its labels
    static constexpr int kVoltageTitle = 1062;
    static constexpr int kLowVoltageActionCaption = 1063;
    static constexpr int kLowVoltageActionValue = 1064;
    static constexpr int kBatteryVoltageCaption = 1065;
    static constexpr int kBatteryVoltageValue = 1066;
    static constexpr int kLevel1Caption = 1067;
    static constexpr int kLevel1Value = 1068;
    static constexpr int kLevel2Caption = 1069;
    static constexpr int kLevel2Value = 1070;
    static constexpr int kGpsAltitudeCaption = 1332;       ///< hidden
    static constexpr int kGpsAltitudeValue = 1333;         ///< hidden

    /// A hidden child of the main window; lives as long as it. Its requests go to requests (the
    /// main window; null: it sends nothing).
    COverviewDlg(ui::Dialog* mainWindow, IRequestSink* requests);

protected:
    /// Lays out the controls with their fonts, colours and "N/A" texts, puts the trackbars at
    /// 900 of 900..2100 and hides the hidden groups.
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<COverviewDlg> kCommands;
    IRequestSink* const m_pRequests;

    /// Sends request to the request sink, both parameters 0.
    void Request(unsigned request);
    void OnReturnAltitudeClicked();
    void OnFrameTypeClicked();
    void OnReceiverTypeClicked();
    void OnSensitivityClicked();
    void OnVoltageClicked();
};
