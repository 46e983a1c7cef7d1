#include "OverviewDlg.h"

#include "PageBackground.h"
#include "RequestMessages.h"
#include "StandardControls.h"

namespace {

constexpr ui::FontSpec kHeadingFont{15, 800};
constexpr ui::FontSpec kTitleFont{14, 800};
constexpr ui::FontSpec kValueFont{13, 700, true};

constexpr COLORREF kWhite = ui::kWhite;
constexpr COLORREF kEnd = ui::kOrangeBrown;  // the stick-direction labels at a row's ends

// Values stand at "N/A" until the controller reports them.
constexpr const char* kNotAvailable = "N/A";

constexpr int kStickTrackbars[] = {1052, 1054, 1056, 1058};

constexpr int kTrackbarMin = 900;   // microseconds
constexpr int kTrackbarMax = 2100;  // microseconds

constexpr unsigned kHiddenText = ui::Hidden;
constexpr unsigned kHiddenValue = ui::Hidden | ui::Notify;

}  // namespace

// Rows in the order of the page's control table; the white panel comes first so that everything
// else is drawn above it. Places are pixels within the page.
const ui::ControlRow COverviewDlg::kControls[] = {
    {1017, ui::Kind::ColorStatic, {10, 10, 830, 425}, nullptr, {}, {}, 0, kWhite},
    {1023, ui::Kind::ColorStatic, {35, 25, 100, 18}, "基础", ui::kDarkRed, kHeadingFont, 0, kWhite},
    {1042, ui::Kind::Frame, {33, 60, 505, 180}},
    {1043, ui::Kind::ColorStatic, {50, 70, 80, 18}, "通道检测", ui::kOrangeBrown, kTitleFont, 0,
     kWhite},
    {1048, ui::Kind::ColorStatic, {110, 105, 70, 20}, "AIL横滚", {}, {}, 0, kWhite},
    {1049, ui::Kind::ColorStatic, {110, 135, 70, 20}, "ELE俯仰", {}, {}, 0, kWhite},
    {1050, ui::Kind::ColorStatic, {110, 165, 70, 20}, "THR油门", {}, {}, 0, kWhite},
    {1051, ui::Kind::ColorStatic, {110, 195, 70, 20}, "YAW偏航", {}, {}, 0, kWhite},
    // The end labels name the stick direction at the low (left) and the high (right) end.
    {1209, ui::Kind::ColorStatic, {195, 105, 30, 20}, "左", kEnd, {}, 0, kWhite},
    {1211, ui::Kind::ColorStatic, {195, 135, 20, 20}, "上", kEnd, {}, 0, kWhite},
    {1213, ui::Kind::ColorStatic, {195, 165, 20, 20}, "下", kEnd, {}, 0, kWhite},
    {1215, ui::Kind::ColorStatic, {195, 195, 20, 20}, "左", kEnd, {}, 0, kWhite},
    {1052, ui::Kind::Trackbar, {220, 100, 150, 30}, nullptr, {}, {}, ui::Disabled},
    {1054, ui::Kind::Trackbar, {220, 130, 150, 30}, nullptr, {}, {}, ui::Disabled},
    {1056, ui::Kind::Trackbar, {220, 160, 150, 30}, nullptr, {}, {}, ui::Disabled},
    {1058, ui::Kind::Trackbar, {220, 190, 150, 30}, nullptr, {}, {}, ui::Disabled},
    {1210, ui::Kind::ColorStatic, {380, 105, 30, 20}, "右", kEnd, {}, 0, kWhite},
    {1212, ui::Kind::ColorStatic, {380, 135, 30, 20}, "下", kEnd, {}, 0, kWhite},
    {1214, ui::Kind::ColorStatic, {380, 165, 30, 20}, "上", kEnd, {}, 0, kWhite},
    {1216, ui::Kind::ColorStatic, {380, 195, 30, 20}, "右", kEnd, {}, 0, kWhite},
    {1053, ui::Kind::Edit, {410, 103, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {1055, ui::Kind::Edit, {410, 133, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {1057, ui::Kind::Edit, {410, 163, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {1059, ui::Kind::Edit, {410, 193, 50, 25}, kNotAvailable, {}, {}, ui::ReadOnly},
    {1060, ui::Kind::ColorStatic, {570, 25, 100, 18}, "高级", ui::kDarkRed, kHeadingFont, 0, kWhite},
    {1071, ui::Kind::Frame, {570, 55, 260, 150}},
    {1072, ui::Kind::ColorStatic, {585, 65, 80, 18}, "自动返航", ui::kOrangeBrown, kTitleFont, 0,
     kWhite},
    {1073, ui::Kind::ColorStatic, {610, 130, 80, 18}, "返航高度:", {}, {}, 0, kWhite},
    {1074, ui::Kind::ColorStatic, {700, 130, 80, 18}, kNotAvailable, ui::kBlue, kValueFont,
     ui::Notify, kWhite},
    {1329, ui::Kind::ColorStatic, {610, 160, 80, 18}, "气压(hPa)", ui::kOrangeBrown, kTitleFont, 0,
     kWhite},
    {1331, ui::Kind::ColorStatic, {700, 160, 80, 18}, kNotAvailable, ui::kBlue, kValueFont, 0,
     kWhite},

    // Laid out and hidden; the main window still writes their values, and a click on a value
    // asks for the page that sets it.
    // Aircraft type.
    {1026, ui::Kind::Frame, {33, 250, 245, 80}, nullptr, {}, {}, kHiddenText},
    {1027, ui::Kind::ColorStatic, {50, 260, 80, 18}, "飞行器", ui::kOrangeBrown, kTitleFont,
     kHiddenText, kWhite},
    {1028, ui::Kind::ColorStatic, {60, 295, 90, 18}, "飞行器类型:", {}, {}, kHiddenText, kWhite},
    {1029, ui::Kind::ColorStatic, {155, 295, 100, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    // Transmitter type.
    {1030, ui::Kind::Frame, {293, 250, 245, 80}, nullptr, {}, {}, kHiddenText},
    {1031, ui::Kind::ColorStatic, {310, 260, 80, 18}, "遥控器", ui::kOrangeBrown, kTitleFont,
     kHiddenText, kWhite},
    {1032, ui::Kind::ColorStatic, {320, 295, 90, 18}, "遥控器类型:", {}, {}, kHiddenText, kWhite},
    {1033, ui::Kind::ColorStatic, {415, 295, 80, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    // Sensitivity.
    {1034, ui::Kind::Frame, {33, 340, 505, 85}, nullptr, {}, {}, kHiddenText},
    {1035, ui::Kind::ColorStatic, {50, 350, 80, 18}, "感度", ui::kOrangeBrown, kTitleFont,
     kHiddenText, kWhite},
    {1036, ui::Kind::ColorStatic, {70, 385, 40, 18}, "横滚", {}, {}, kHiddenText, kWhite},
    {1045, ui::Kind::ColorStatic, {115, 385, 60, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    {1039, ui::Kind::ColorStatic, {215, 385, 40, 18}, "俯仰", {}, {}, kHiddenText, kWhite},
    {1046, ui::Kind::ColorStatic, {260, 385, 60, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    {1040, ui::Kind::ColorStatic, {360, 385, 40, 18}, "偏航", {}, {}, kHiddenText, kWhite},
    {1047, ui::Kind::ColorStatic, {405, 385, 60, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    // Voltage protection.
    {1061, ui::Kind::Frame, {570, 215, 260, 210}, nullptr, {}, {}, kHiddenText},
    {1062, ui::Kind::ColorStatic, {585, 225, 80, 18}, "电压保护", ui::kOrangeBrown, kTitleFont,
     kHiddenText, kWhite},
    {1063, ui::Kind::ColorStatic, {600, 260, 95, 18}, "低电压保护:", {}, {}, kHiddenText, kWhite},
    {1064, ui::Kind::ColorStatic, {700, 260, 100, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    {1065, ui::Kind::ColorStatic, {600, 295, 95, 18}, "当前电压:", {}, {}, kHiddenText, kWhite},
    {1066, ui::Kind::ColorStatic, {700, 295, 100, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    {1067, ui::Kind::ColorStatic, {600, 330, 95, 18}, "一级电压:", {}, {}, kHiddenText, kWhite},
    {1068, ui::Kind::ColorStatic, {700, 330, 100, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    {1069, ui::Kind::ColorStatic, {600, 365, 95, 18}, "二级电压:", {}, {}, kHiddenText, kWhite},
    {1070, ui::Kind::ColorStatic, {700, 365, 100, 18}, kNotAvailable, {}, {}, kHiddenValue, kWhite},
    // GPS altitude.
    {1332, ui::Kind::ColorStatic, {610, 190, 85, 18}, "高度(米)：", {}, {}, kHiddenText, kWhite},
    {1333, ui::Kind::ColorStatic, {700, 190, 80, 18}, kNotAvailable, {}, {}, kHiddenText, kWhite},
};

const ui::CommandMap<COverviewDlg> COverviewDlg::kCommands = {
    {1074, &COverviewDlg::OnReturnAltitudeClicked},
    {1029, &COverviewDlg::OnFrameTypeClicked},
    {1033, &COverviewDlg::OnReceiverTypeClicked},
    {1045, &COverviewDlg::OnSensitivityClicked},
    {1046, &COverviewDlg::OnSensitivityClicked},
    {1047, &COverviewDlg::OnSensitivityClicked},
    {1064, &COverviewDlg::OnVoltageClicked},
    {1066, &COverviewDlg::OnVoltageClicked},
    {1068, &COverviewDlg::OnVoltageClicked},
    {1070, &COverviewDlg::OnVoltageClicked},
};

COverviewDlg::COverviewDlg(ui::Dialog* mainWindow) : ui::Dialog(mainWindow) {
    BindCommands(this, kCommands);
}

void COverviewDlg::OnInitDialog() {
    resize(850, 445);
    SetBackgroundColor(kMenuPageBackground);
    CreateControls(kControls);
    for (const int id : kStickTrackbars) {
        auto* trackbar = Item<ui::Trackbar>(id);
        trackbar->SetRange(kTrackbarMin, kTrackbarMax);
        trackbar->SetPos(kTrackbarMin);
    }
}

void COverviewDlg::Request(unsigned request) {
    if (ui::Dialog* mainWindow = GetParentDialog()) mainWindow->SendMessage(request);
}

void COverviewDlg::OnReturnAltitudeClicked() { Request(WM_REQ_GOTO_RETURN); }
void COverviewDlg::OnFrameTypeClicked() { Request(WM_REQ_GOTO_FRAME); }
void COverviewDlg::OnReceiverTypeClicked() { Request(WM_REQ_GOTO_RC); }
void COverviewDlg::OnSensitivityClicked() { Request(WM_REQ_GOTO_SENSITIVITY); }
void COverviewDlg::OnVoltageClicked() { Request(WM_REQ_GOTO_VOLTAGE); }
