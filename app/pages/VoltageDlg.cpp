#include "VoltageDlg.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "ChoiceButtons.h"
#include "DecimalText.h"
#include "ImageIds.h"
#include "SpinEdits.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr ui::FontSpec kBold{14, 800};

constexpr int kActionIds[] = {CVoltageDlg::kLandingButton, CVoltageDlg::kLightButton};

constexpr SpinEdit kSpinEdits[] = {
    {CVoltageDlg::kLevel1Spin, CVoltageDlg::kLevel1Edit},
    {CVoltageDlg::kLevel2Spin, CVoltageDlg::kLevel2Edit},
    {CVoltageDlg::kMeasuredSpin, CVoltageDlg::kMeasuredEdit},
};

// Up adds 1 volt with no upper limit; down takes 1 volt off, but not below 0.
double NextVolts(double v, int delta) {
    if (delta == -1) return v + 1.0;
    return v - 1.0 > 0.0 ? v - 1.0 : 0.0;
}

// The edit's voltage, or nothing when it is no plain number, negative or too large for a float.
std::optional<float> ReadVolts(const std::string& typed) {
    // "10.4V" is a voltage too.
    std::string_view text = ui::Trimmed(typed);
    if (text.ends_with('V') || text.ends_with('v')) text.remove_suffix(1);
    const std::optional<double> v = ParseDecimal(std::string(text));
    if (!v || *v < 0.0 || !(*v <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

const ui::ControlRow CVoltageDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kActionGroup, ui::Kind::Frame, {240, 10, 580, 90}},
    {kActionTitle, ui::Kind::ColorStatic, {260, 25, 90, 20}, texts::TextId::LowVoltageTitle,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kLandingButton, ui::Kind::ColorButton, {400, 50, 95, 20}, texts::TextId::LandAction},
    {kLightButton, ui::Kind::ColorButton, {520, 50, 95, 20}, texts::TextId::LightFlashAction},
    {kLevelsGroup, ui::Kind::Frame, {240, 110, 580, 110}},
    {kLevelsTitle, ui::Kind::ColorStatic, {260, 125, 80, 20}, texts::TextId::AlarmLevelsTitle,
     ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kLevel1Caption, ui::Kind::ColorStatic, {330, 165, 80, 20}, texts::TextId::Level1AlarmCaption,
     ui::kOrange, kBold, 0, ui::kWhite},
    {kLevel1Edit, ui::Kind::Edit, {410, 163, 50, 20}},
    {kLevel1Spin, ui::Kind::SpinButtons, {460, 163, 20, 20}},
    {kLevel2Caption, ui::Kind::ColorStatic, {570, 165, 80, 20}, texts::TextId::Level2AlarmCaption,
     ui::kRed, kBold, 0, ui::kWhite},
    {kLevel2Edit, ui::Kind::Edit, {650, 163, 50, 20}},
    {kLevel2Spin, ui::Kind::SpinButtons, {700, 163, 20, 20}},
    {kCalibrationGroup, ui::Kind::Frame, {240, 230, 580, 143}},
    {kCalibrationTitle, ui::Kind::ColorStatic, {260, 245, 80, 20},
     texts::TextId::VoltageCalibrationTitle, ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {kPresentCaption, ui::Kind::ColorStatic, {330, 300, 80, 20},
     texts::TextId::PresentVoltageCaption, ui::kBlue, kBold, 0, ui::kWhite},
    {kPresentValue, ui::Kind::ColorStatic, {410, 300, 80, 20}, {}, ui::kBlue, kBold, 0, ui::kWhite},
    {kMeasuredCaption, ui::Kind::ColorStatic, {570, 300, 80, 20},
     texts::TextId::MeasuredVoltageCaption, ui::kBlue, kBold, 0, ui::kWhite},
    {kMeasuredEdit, ui::Kind::Edit, {650, 297, 50, 20}},
    {kMeasuredSpin, ui::Kind::SpinButtons, {700, 297, 20, 20}},
    {kCalibrateButton, ui::Kind::PushButton, {700, 340, 80, 24}, texts::TextId::CalibrateButton, {},
     {}, ui::Hidden},
};

const ui::CommandMap<CVoltageDlg> CVoltageDlg::kCommands = {
    {kLightButton, &CVoltageDlg::OnLightFlashing},
    {kLandingButton, &CVoltageDlg::OnAutoLanding},
    {kCalibrateButton, &CVoltageDlg::WriteSettings},
};

const ui::SpinMap<CVoltageDlg> CVoltageDlg::kSpins = {
    {kLevel1Spin, &CVoltageDlg::OnSpin},
    {kLevel2Spin, &CVoltageDlg::OnSpin},
    {kMeasuredSpin, &CVoltageDlg::OnSpin},
};

CVoltageDlg::CVoltageDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) {
    BindCommands(this, kCommands);
    BindSpins(this, kSpins);
}

void CVoltageDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(img::kPanelVoltage);
    ClearChoice(*this, kActionIds);
}

void CVoltageDlg::OnAutoLanding() {
    MarkChoice(*this, kActionIds, kLandingButton);
    m_nLowVoltageAction = 1;
}

void CVoltageDlg::OnLightFlashing() {
    MarkChoice(*this, kActionIds, kLightButton);
    m_nLowVoltageAction = 0;
}

void CVoltageDlg::OnSpin(int spinId, int delta) {
    StepSpinEdit(*this, kSpinEdits, spinId, delta, &NextVolts);
}

void CVoltageDlg::WriteSettings() {
    // Nothing is written unless every entry is a voltage: a typo must not become 0 V.
    const std::optional<float> level1 = ReadVolts(GetDlgItemText(kLevel1Edit));
    const std::optional<float> level2 = ReadVolts(GetDlgItemText(kLevel2Edit));
    if (!level1 || !level2) {
        MessageBox(texts::Text(texts::TextId::AlarmLevelsRefused));
        SendRequest(WM_REQ_SYNC_VOLTAGE_PAGE);
        return;
    }
    // The measured voltage is given only to calibrate: an empty field asks for no calibration.
    const std::string measuredText = GetDlgItemText(kMeasuredEdit);
    const std::optional<float> measured = ReadVolts(measuredText);
    if (!measured && !ui::Trimmed(measuredText).empty()) {
        MessageBox(texts::Text(texts::TextId::MeasuredVoltageRefused));
        SetDlgItemText(kMeasuredEdit, std::string());
        return;
    }
    WriteConfirmed(kConfirmingVoltagePage, [&] {
        SendRequest(WM_REQ_WRITE_FS_BATT_ENABLE, static_cast<ui::WPARAM>(m_nLowVoltageAction));
        m_fLevel1Voltage = *level1;
        m_fLevel2Voltage = *level2;
        SendRequest(WM_REQ_WRITE_BATT_LEVELS);
        if (measured) {
            m_fMeasuredVoltage = *measured;
            SendRequest(WM_REQ_CALIBRATE_VOLTAGE);
        }
    });
}
