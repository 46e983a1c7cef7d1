#include "SensetiveDlg.h"

#include "DecimalText.h"
#include "RequestMessages.h"
#include "SpinEdits.h"
#include "StandardControls.h"

namespace {

constexpr SpinEdit kSpinEdits[] = {{1094, 1053}, {1097, 1055}, {1099, 1059}};

// Up adds 1 up to the largest sensitivity, down takes 1 off down to the smallest.
double NextSensitivity(double v, int delta) {
    if (delta == -1)
        return v + 1.0 >= CSensetiveDlg::kMaxSensitivity ? CSensetiveDlg::kMaxSensitivity : v + 1.0;
    return v - 1.0 <= CSensetiveDlg::kMinSensitivity ? CSensetiveDlg::kMinSensitivity : v - 1.0;
}

}  // namespace

const ui::ControlRow CSensetiveDlg::kControls[] = {
    {1091, ui::Kind::Picture, {10, 10, 220, 365}},
    {1092, ui::Kind::Frame, {240, 10, 580, 365}},
    {1095, ui::Kind::ColorStatic, {350, 145, 80, 20}, "横滚", ui::kBlack, {}, 0, ui::kWhite},
    {1053, ui::Kind::Edit, {335, 165, 50, 20}},
    {1094, ui::Kind::SpinButtons, {385, 165, 20, 20}},
    {1039, ui::Kind::ColorStatic, {465, 145, 80, 20}, "俯仰", ui::kBlack, {}, 0, ui::kWhite},
    {1055, ui::Kind::Edit, {450, 165, 50, 20}},
    {1097, ui::Kind::SpinButtons, {500, 165, 20, 20}},
    {1040, ui::Kind::ColorStatic, {580, 145, 80, 20}, "偏航", ui::kBlack, {}, 0, ui::kWhite},
    {1059, ui::Kind::Edit, {565, 165, 50, 20}},
    {1099, ui::Kind::SpinButtons, {615, 165, 20, 20}},
    {1087, ui::Kind::PushButton, {650, 340, 70, 24}, "Read", {}, {}, ui::Hidden},
    {1088, ui::Kind::PushButton, {730, 340, 70, 24}, "Write", {}, {}, ui::Hidden},
};

const ui::CommandMap<CSensetiveDlg> CSensetiveDlg::kCommands = {
    {1087, &CSensetiveDlg::OnRead},
    {1088, &CSensetiveDlg::WriteSettings},
};

const ui::SpinMap<CSensetiveDlg> CSensetiveDlg::kSpins = {
    {1094, &CSensetiveDlg::OnSpin},
    {1097, &CSensetiveDlg::OnSpin},
    {1099, &CSensetiveDlg::OnSpin},
};

CSensetiveDlg::CSensetiveDlg(ui::Dialog* menu) : CTaskPage(menu) {
    BindCommands(this, kCommands);
    BindSpins(this, kSpins);
}

void CSensetiveDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(1091)->SetBitmap(165);
}

void CSensetiveDlg::OnShowWindow(bool shown) {
    if (shown) SendRequest(WM_REQ_SYNC_GAINS_PAGE);
}

void CSensetiveDlg::OnRead() { SendRequest(WM_REQ_READ_GAINS); }

void CSensetiveDlg::OnSpin(int spinId, int delta) {
    StepSpinEdit(*this, kSpinEdits, spinId, delta, &NextSensitivity);
}

void CSensetiveDlg::WriteAxis(int editId, float& field, unsigned request, bool valueInWParam) {
    double v = ParseDecimal(GetDlgItemText(editId)).value_or(kMinSensitivity);
    // Limited before it becomes a float, so that no typed number overflows the conversion.
    if (v > kMaxSensitivity) {
        v = kMaxSensitivity;
    } else if (!(v >= kMinSensitivity)) {
        v = kMinSensitivity;
    }
    const float value = static_cast<float>(v);
    SetDlgItemText(editId, FormatTwoDecimals(value));
    field = value;
    // The catalogue carries the pitch and yaw values truncated in wParam; the handlers read the
    // fields instead.
    const ui::WPARAM wParam = valueInWParam ? static_cast<ui::WPARAM>(static_cast<int>(value)) : 0;
    SendRequest(request, wParam);
}

void CSensetiveDlg::WriteSettings() {
    // Nothing is written unless every entry is a number: a typo must not become a gain.
    for (const int id : {1053, 1055, 1059}) {
        if (!ParseDecimal(GetDlgItemText(id))) {
            MessageBox(QStringLiteral("感度只接受数字, 例如 5.00, 超出范围时取最近的界限。没有写入。"));
            SendRequest(WM_REQ_SYNC_GAINS_PAGE);
            return;
        }
    }
    WriteConfirmed(kConfirmingGainsPage, [&] {
        WriteAxis(1053, m_fRollSens, WM_REQ_WRITE_ROLL_GAINS, false);
        WriteAxis(1055, m_fPitchSens, WM_REQ_WRITE_PITCH_GAINS, true);
        WriteAxis(1059, m_fYawSens, WM_REQ_WRITE_YAW_GAIN, true);
    });
}
