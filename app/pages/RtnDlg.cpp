#include "RtnDlg.h"

#include <algorithm>
#include <iterator>

#include <QRegularExpression>

#include "ChoiceButtons.h"
#include "ColorStaticST.h"
#include "DecimalText.h"
#include "RequestMessages.h"

namespace {

constexpr ui::FontSpec kBold{14, 800};

struct Choice {
    int id;
    std::int32_t value;
};

// MOT_SPIN_ARMED of each idle-speed button.
constexpr Choice kIdleSpeeds[] = {
    {1200, 0}, {1201, 70}, {1202, 100}, {1203, 130}, {1204, 150},
};
constexpr int kIdleIds[] = {1200, 1201, 1202, 1203, 1204};

// SERIAL2_PROTOCOL of each protocol button.
constexpr Choice kProtocols[] = {{1207, 1}, {1208, 2}};
constexpr int kProtocolIds[] = {1207, 1208};

// The groups that the page lays out and keeps current but never shows.
constexpr int kHiddenGroup[] = {1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208};

constexpr std::int32_t ValueOf(std::span<const Choice> choices, int id) {
    for (const Choice& c : choices)
        if (c.id == id) return c.value;
    return 0;
}

int IdOf(std::span<const Choice> choices, std::int32_t value) {
    for (const Choice& c : choices)
        if (c.value == value) return c.id;
    return 0;
}

// Where the page says how the last write of the altitude ended.
constexpr int kResultLabel = 1196;
constexpr COLORREF kConfirmedText = RGB(0, 128, 0);

// Whole metres 0..kMaxAltitudeMetres, blanks around them, an optional '+', digits after a
// decimal point dropped; false for anything else.
bool ReadAltitude(const QString& text, std::int32_t& metres) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression kShape(QStringLiteral("^\\+?(\\d+)(\\.\\d*)?$"));
    const QRegularExpressionMatch match = kShape.match(trimmed);
    if (!match.hasMatch()) return false;
    bool ok = false;
    const qlonglong value = match.captured(1).toLongLong(&ok);
    if (!ok || value > CRtnDlg::kMaxAltitudeMetres) return false;
    metres = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

const ui::ControlRow CRtnDlg::kControls[] = {
    {1191, ui::Kind::Frame, {10, 10, 200, 100}},
    {1193, ui::Kind::ColorStatic, {20, 20, 80, 20}, "自动返航", ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {1194, ui::Kind::ColorStatic, {40, 50, 80, 20}, "高度(米)：", ui::kBlack, {}, 0, ui::kWhite},
    {1195, ui::Kind::Edit, {120, 50, 50, 20}},
    {kResultLabel, ui::Kind::ColorStatic, {20, 80, 185, 20}, "", ui::kBlack, {}, 0, ui::kWhite},
    {1192, ui::Kind::Frame, {230, 10, 200, 100}, {}, {}, {}, ui::Hidden},
    {1088, ui::Kind::PushButton, {230, 120, 80, 24}, "write", {}, {}, ui::Hidden},
    {1198, ui::Kind::Frame, {10, 120, 200, 210}},
    {1199, ui::Kind::ColorStatic, {20, 130, 80, 20}, "马达怠速", ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {1200, ui::Kind::ColorButton, {60, 170, 100, 20}, "禁用"},
    {1201, ui::Kind::ColorButton, {60, 200, 100, 20}, "很慢"},
    {1202, ui::Kind::ColorButton, {60, 230, 100, 20}, "慢"},
    {1203, ui::Kind::ColorButton, {60, 260, 100, 20}, "中速"},
    {1204, ui::Kind::ColorButton, {60, 290, 100, 20}, "快速"},
    {1205, ui::Kind::Frame, {220, 10, 250, 100}},
    {1206, ui::Kind::ColorStatic, {230, 20, 100, 20}, "COM协议切换", ui::kOrangeBrown, kBold, 0, ui::kWhite},
    {1208, ui::Kind::ColorButton, {255, 60, 80, 20}, "遥控器"},
    {1207, ui::Kind::ColorButton, {355, 60, 80, 20}, "Mavlink"},
};

const ui::CommandMap<CRtnDlg> CRtnDlg::kCommands = {
    {1088, &CRtnDlg::WriteSettings},
    {1200, &CRtnDlg::OnIdleSpeed<1200>},
    {1201, &CRtnDlg::OnIdleSpeed<1201>},
    {1202, &CRtnDlg::OnIdleSpeed<1202>},
    {1203, &CRtnDlg::OnIdleSpeed<1203>},
    {1204, &CRtnDlg::OnIdleSpeed<1204>},
    {1207, &CRtnDlg::OnProtocol<1207>},
    {1208, &CRtnDlg::OnProtocol<1208>},
};

CRtnDlg::CRtnDlg(ui::Dialog* menu) : CTaskPage(menu) { BindCommands(this, kCommands); }

void CRtnDlg::OnInitDialog() {
    CTaskPage::OnInitDialog();
    CreateControls(kControls);
    ClearChoice(*this, kIdleIds);
    ClearChoice(*this, kProtocolIds);
    for (const int id : kHiddenGroup)
        if (QWidget* control = GetDlgItem(id)) control->hide();
}

void CRtnDlg::WriteSettings() {
    std::int32_t metres = 0;
    if (!ReadAltitude(GetDlgItemText(1195), metres)) {
        SetDlgItemText(kResultLabel, QString());
        MessageBox(QStringLiteral("返航高度只接受0到%1之间的米数, 例如 25。没有写入。").arg(kMaxAltitudeMetres));
        SetDlgItemText(1195, m_strControllerAltitude);
        return;
    }
    m_nRtlAltitude = metres;
    m_writeOutcome = WriteOutcome::NotConnected;
    SendRequest(WM_REQ_WRITE_RTL_ALT);
    auto* result = Item<CColorStaticST>(kResultLabel);
    switch (m_writeOutcome) {
    case WriteOutcome::Confirmed:
        result->SetTextColor(kConfirmedText);
        result->SetWindowText(QStringLiteral("已写入 %1 米, 飞控已确认").arg(metres));
        break;
    case WriteOutcome::Unconfirmed:
        result->SetTextColor(ui::kRed);
        result->SetWindowText(QStringLiteral("写入失败: 飞控没有确认"));
        break;
    case WriteOutcome::NotConnected:
        result->SetWindowText(QString());
        MessageBox(QStringLiteral("飞控未连接, 没有写入返航高度。请先连接飞控。"));
        break;
    }
}

void CRtnDlg::ShowControllerAltitude(std::int32_t metres) {
    m_strControllerAltitude = QString::number(metres);
    SetDlgItemText(1195, m_strControllerAltitude);
}

bool CRtnDlg::SelectIdleSpeed(std::int32_t value) {
    const int id = IdOf(kIdleSpeeds, value);
    if (id == 0) return false;
    MarkChoice(*this, kIdleIds, id);
    return true;
}

bool CRtnDlg::SelectProtocol(std::int32_t value) {
    const int id = IdOf(kProtocols, value);
    if (id == 0) return false;
    MarkChoice(*this, kProtocolIds, id);
    return true;
}

template <int Id>
void CRtnDlg::OnIdleSpeed() {
    MarkChoice(*this, kIdleIds, Id);
    SendRequest(WM_REQ_WRITE_MOT_SPIN_ARMED, static_cast<ui::WPARAM>(ValueOf(kIdleSpeeds, Id)));
}

template <int Id>
void CRtnDlg::OnProtocol() {
    MarkChoice(*this, kProtocolIds, Id);
    SendRequest(WM_REQ_WRITE_SERIAL2_PROTOCOL, static_cast<ui::WPARAM>(ValueOf(kProtocols, Id)));
}
