#include "SensetiveDlg.h"

#include "DecimalText.h"
#include "ImageIds.h"
#include "SpinEdits.h"
#include "StandardControls.h"
#include "Texts.h"
#include "WindowMessages.h"

namespace {

constexpr SpinEdit kSpinEdits[] = {
    {CSensetiveDlg::kRollSpin, CSensetiveDlg::kRollEdit},
    {CSensetiveDlg::kPitchSpin, CSensetiveDlg::kPitchEdit},
    {CSensetiveDlg::kYawSpin, CSensetiveDlg::kYawEdit},
};

// Up adds 1 up to the largest sensitivity, down takes 1 off down to the smallest.
double NextSensitivity(double v, int delta) {
    if (delta == -1)
        return v + 1.0 >= CSensetiveDlg::kMaxSensitivity ? CSensetiveDlg::kMaxSensitivity : v + 1.0;
    return v - 1.0 <= CSensetiveDlg::kMinSensitivity ? CSensetiveDlg::kMinSensitivity : v - 1.0;
}

}  // namespace

const ui::ControlRow CSensetiveDlg::kControls[] = {
    {kExplanationPicture, ui::Kind::Picture, {10, 10, 220, 365}},
    {kGainsGroup, ui::Kind::Frame, {240, 10, 580, 365}},
    {kRollCaption, ui::Kind::ColorStatic, {350, 145, 80, 20}, texts::TextId::Roll, ui::kBlack, {},
     0, ui::kWhite},
    {kRollEdit, ui::Kind::Edit, {335, 165, 50, 20}},
    {kRollSpin, ui::Kind::SpinButtons, {385, 165, 20, 20}},
    {kPitchCaption, ui::Kind::ColorStatic, {465, 145, 80, 20}, texts::TextId::Pitch, ui::kBlack, {},
     0, ui::kWhite},
    {kPitchEdit, ui::Kind::Edit, {450, 165, 50, 20}},
    {kPitchSpin, ui::Kind::SpinButtons, {500, 165, 20, 20}},
    {kYawCaption, ui::Kind::ColorStatic, {580, 145, 80, 20}, texts::TextId::Yaw, ui::kBlack, {}, 0,
     ui::kWhite},
    {kYawEdit, ui::Kind::Edit, {565, 165, 50, 20}},
    {kYawSpin, ui::Kind::SpinButtons, {615, 165, 20, 20}},
    {kReadButton, ui::Kind::PushButton, {650, 340, 70, 24}, texts::TextId::ReadButton, {}, {},
     ui::Hidden},
    {kWriteButton, ui::Kind::PushButton, {730, 340, 70, 24}, texts::TextId::WriteButton, {}, {},
     ui::Hidden},
};

const ui::CommandMap<CSensetiveDlg> CSensetiveDlg::kCommands = {
    {kReadButton, &CSensetiveDlg::OnRead},
    {kWriteButton, &CSensetiveDlg::WriteSettings},
};

const ui::SpinMap<CSensetiveDlg> CSensetiveDlg::kSpins = {
    {kRollSpin, &CSensetiveDlg::OnSpin},
    {kPitchSpin, &CSensetiveDlg::OnSpin},
    {kYawSpin, &CSensetiveDlg::OnSpin},
};

CSensetiveDlg::CSensetiveDlg(ui::Dialog* menu, IRequestSink* requests)
    : CTaskPage(menu, requests) {
    BindCommands(this, kCommands);
    BindSpins(this, kSpins);
}

void CSensetiveDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    Item<ui::Picture>(kExplanationPicture)->SetBitmap(img::kPanelSensitivity);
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
    for (const int id : {kRollEdit, kPitchEdit, kYawEdit}) {
        if (!ParseDecimal(GetDlgItemText(id))) {
            MessageBox(texts::Text(texts::TextId::GainsRefused));
            SendRequest(WM_REQ_SYNC_GAINS_PAGE);
            return;
        }
    }
    WriteConfirmed(kConfirmingGainsPage, [&] {
        WriteAxis(kRollEdit, m_fRollSens, WM_REQ_WRITE_ROLL_GAINS, false);
        WriteAxis(kPitchEdit, m_fPitchSens, WM_REQ_WRITE_PITCH_GAINS, true);
        WriteAxis(kYawEdit, m_fYawSens, WM_REQ_WRITE_YAW_GAIN, true);
    });
}
