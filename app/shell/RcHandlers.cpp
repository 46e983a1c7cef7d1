// What happens when the transmitter's channels or the receiver type arrive, and the requests of
// the RC setup page: the receiver-type choice, the RC stream, the stick calibration's writes.

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "AssistantDlg.h"
#include "BasicsDlg.h"
#include "ButtonST.h"
#include "ColorStaticST.h"
#include "FloatToInt.h"
#include "MavLinkBridge.h"
#include "OverviewDlg.h"
#include "PageState.h"
#include "RCSetupDlg.h"
#include "StandardControls.h"
#include "Texts.h"

namespace {

// The receiver types of RC_TYPE, their Overview text and the RC setup page's button.
struct ReceiverType {
    std::int32_t rcType;
    const char* text;
    int button;
};
constexpr ReceiverType kReceiverTypes[] = {
    {1, "PWM", CRCSetupDlg::kPwmButton},
    {2, "PPM", CRCSetupDlg::kPpmButton},
    {3, "S-BUS", CRCSetupDlg::kSbusButton},
};

const ReceiverType* FindReceiverType(std::int32_t rcType) {
    for (const ReceiverType& type : kReceiverTypes)
        if (type.rcType == rcType) return &type;
    return nullptr;
}

// Channels 1 to 4 (sticks) on the Overview and the RC setup page: trackbar and value field.
struct ChannelDisplay {
    int channel;  // 1..8
    int trackbar;
    int value;
};
constexpr ChannelDisplay kStickDisplays[] = {
    {1, CRCSetupDlg::kRollTrackbar, CRCSetupDlg::kRollValue},
    {2, CRCSetupDlg::kPitchTrackbar, CRCSetupDlg::kPitchValue},
    {3, CRCSetupDlg::kThrottleTrackbar, CRCSetupDlg::kThrottleValue},
    {4, CRCSetupDlg::kYawTrackbar, CRCSetupDlg::kYawValue},
};
// Both pages number their stick controls alike.
static_assert(COverviewDlg::kRollTrackbar == CRCSetupDlg::kRollTrackbar &&
              COverviewDlg::kRollValue == CRCSetupDlg::kRollValue &&
              COverviewDlg::kPitchTrackbar == CRCSetupDlg::kPitchTrackbar &&
              COverviewDlg::kPitchValue == CRCSetupDlg::kPitchValue &&
              COverviewDlg::kThrottleTrackbar == CRCSetupDlg::kThrottleTrackbar &&
              COverviewDlg::kThrottleValue == CRCSetupDlg::kThrottleValue &&
              COverviewDlg::kYawTrackbar == CRCSetupDlg::kYawTrackbar &&
              COverviewDlg::kYawValue == CRCSetupDlg::kYawValue);
// Only on the RC setup page: mode channel 5, return switch 7, channel 8. Channel 6 is not shown.
constexpr ChannelDisplay kRcPageDisplays[] = {
    {5, CRCSetupDlg::kModeTrackbar, CRCSetupDlg::kModeValue},
    {7, CRCSetupDlg::kReturnSwitchTrackbar, CRCSetupDlg::kReturnSwitchValue},
    {8, CRCSetupDlg::kFeelTrackbar, CRCSetupDlg::kFeelValue},
};

// The flight-mode zones of channel 5, each up to and including its upper bound, microseconds.
struct ModeZone {
    int upToUs;
    int label;
};
constexpr ModeZone kModeZones[] = {
    {1200, CRCSetupDlg::kModeStabilizeLabel},
    {1400, CRCSetupDlg::kModeFailsafeLowLabel},
    {1600, CRCSetupDlg::kModeHeadlessLabel},
    {1800, CRCSetupDlg::kModeFailsafeHighLabel},
};
constexpr int kTopModeLabel = CRCSetupDlg::kModeGpsLabel;  // above the last zone

constexpr int kModeHighAboveUs = 1200;
// A two-position switch is in its first position up to and including this, microseconds.
constexpr int kSwitchFirstUpToUs = 1500;

// The two-position indicators: channel, first-position label, second-position label.
struct SwitchLabels {
    int channel;
    int first;
    int second;
};
constexpr SwitchLabels kSwitches[] = {{7, CRCSetupDlg::kReturnOffLabel,
    CRCSetupDlg::kReturnOnLabel},
                                       {8, CRCSetupDlg::kFeelLowLabel,
                                        CRCSetupDlg::kFeelHighLabel}};

constexpr ui::Color kUnselectedBk = ui::kPowderBlue;

int ModeLabelFor(int us) {
    for (const ModeZone& zone : kModeZones)
        if (us <= zone.upToUs) return zone.label;
    return kTopModeLabel;
}

void ShowChannel(ui::Dialog* page, const ChannelDisplay& display, int us) {
    if (auto* trackbar = page->Item<ui::Trackbar>(display.trackbar)) trackbar->SetPos(us);
    page->SetDlgItemText(display.value, ui::Format("%d", us));
}

void MarkLabel(ui::Dialog* page, int id, bool chosen) {
    auto* label = page->Item<CColorStaticST>(id);
    if (label == nullptr) return;
    label->SetBkColor(chosen ? ui::kBlack : kUnselectedBk);
    label->SetTextColor(chosen ? ui::kWhite : ui::kBlack);
}

// The stick-centre message of channels 1 to 4, when the centre is out of range.
constexpr texts::TextId kCentreMessages[] = {
    texts::TextId::RollCentreOut,
    texts::TextId::PitchCentreOut,
    texts::TextId::ThrottleCentreOut,
    texts::TextId::YawCentreOut,
};
static_assert(std::size(kCentreMessages) == CRCSetupDlg::kStickChannels);
// How long the writes of a calibration wait for their echoes, after the last was sent, ms: the
// controller answers within a few tens of milliseconds.
constexpr int kEchoWaitMs = 1500;

// RC_CHANNELS_RAW's rate while the RC setup needs it, messages per second.
constexpr int kRcStreamRateHz = 2;

}  // namespace

// ---- Notifications ----

void CAssistantDlg::OnFcRcType(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_nRcType = TruncateToInt32(ReportedParameter());
    if (FindReceiverType(m_nRcType) == nullptr) return;
    if (PageVisible(m_pOverviewDlg)) ShowReceiverTypeText(m_nRcType);
    if (PageExists(m_pBasicsDlg)) MarkReceiverType(m_nRcType);
}

void CAssistantDlg::OnFcRcChannels(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr || !PageExists(m_pOverviewDlg)) return;
    const std::uint16_t* raw = m_pBridge->m_RcRaw;
    const auto us = [raw](int channel) { return static_cast<int>(raw[channel - 1]); };

    if (PageVisible(m_pOverviewDlg))
        for (const ChannelDisplay& display : kStickDisplays)
            ShowChannel(m_pOverviewDlg, display, us(display.channel));

    m_bModeChannelHigh = us(5) > kModeHighAboveUs;

    CRCSetupDlg* page = PageExists(m_pBasicsDlg) ? m_pBasicsDlg->m_pRcDlg : nullptr;
    if (!PageVisible(page)) return;
    for (const ChannelDisplay& display : kStickDisplays) ShowChannel(page, display, us(display.channel));
    for (const ChannelDisplay& display : kRcPageDisplays)
        ShowChannel(page, display, us(display.channel));

    page->ResetModeLabels();
    MarkLabel(page, ModeLabelFor(us(5)), true);

    for (const SwitchLabels& labels : kSwitches) {
        const bool first = us(labels.channel) <= kSwitchFirstUpToUs;
        MarkLabel(page, labels.first, first);
        MarkLabel(page, labels.second, !first);
    }

    if (page->m_bCapture) {
        for (int i = 0; i < CRCSetupDlg::kChannels; ++i) {
            const std::int32_t value = raw[i];
            page->m_nChanCur[i] = value;
            if (value < page->m_nChanMin[i]) page->m_nChanMin[i] = value;
            if (value > page->m_nChanMax[i]) page->m_nChanMax[i] = value;
            if (value < page->m_nSeenMin[i]) page->m_nSeenMin[i] = value;
            if (value > page->m_nSeenMax[i]) page->m_nSeenMax[i] = value;
        }
    }
}

// ---- Requests ----

void CAssistantDlg::OnReqStartRcStream(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_pBridge->EnableRCChannelDataTransmission(kRcStreamRateHz);
    SendPacked();
}

void CAssistantDlg::OnReqRcOffNotice(ui::WPARAM, ui::LPARAM) {
    MessageBox(texts::Text(texts::TextId::RcOff));
}

void CAssistantDlg::OnReqReadRcType(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    ReadParameter("RC_TYPE");
    m_pBridge->EnableRCChannelDataTransmission(kRcStreamRateHz);
    SendPacked();
}

void CAssistantDlg::OnReqWriteRcType(ui::WPARAM wParam, ui::LPARAM) {
    if (m_pBridge != nullptr) {
        m_nRcType = static_cast<std::int32_t>(wParam);
        WriteParameter("RC_TYPE", CVariant(static_cast<int>(m_nRcType)));
    }
    // The Overview shows the type whether or not it could be written.
    if (PageExists(m_pOverviewDlg)) ShowReceiverTypeText(m_nRcType);
}

void CAssistantDlg::OnReqStopStreams(ui::WPARAM, ui::LPARAM) {
    if (m_pBridge == nullptr) return;
    m_pBridge->EnableAllDataTransmission(0);
    SendPacked();
    m_pBridge->EnableExtendedSystemStatusTransmission(0);
    SendPacked();
    m_pBridge->EnableRCChannelDataTransmission(0);
    SendPacked();
}

void CAssistantDlg::OnReqSyncRcPage(ui::WPARAM, ui::LPARAM) {
    if (PageExists(m_pBasicsDlg)) MarkReceiverType(m_nRcType);
}

void CAssistantDlg::OnReqWriteRcCalibration(ui::WPARAM, ui::LPARAM) {
    CRCSetupDlg* page = PageExists(m_pBasicsDlg) ? m_pBasicsDlg->m_pRcDlg : nullptr;
    if (!PageExists(page)) return;
    page->m_strWriteReport.clear();
    if (!LinkUsable()) {
        page->m_writeOutcome = CRCSetupDlg::RcWriteOutcome::NotConnected;
        return;
    }
    // Limits and centres recorded from a controller that has stopped sending are the sticks as
    // they were, not as they are: none of them is written.
    if (!ControllerAnswering()) {
        page->m_writeOutcome = CRCSetupDlg::RcWriteOutcome::NotAnswering;
        return;
    }
    char name[16];
    std::string kept;
    for (int i = 0; i < CRCSetupDlg::kChannels; ++i) {
        const int channel = i + 1;
        // A switch channel that never moved, or one no receiver drives (0 or 65535), keeps the
        // limits the controller has: writing them would collapse or spoil its range.
        if (page->RangeUseOf(i) != CRCSetupDlg::RangeUse::Written) {
            kept += (kept.empty() ? "" : ", ") +
                    texts::Format(texts::TextId::ChannelNumber, channel);
            continue;
        }
        std::snprintf(name, sizeof name, "RC%d_MIN", channel);
        WriteConfirmedParameter(name, static_cast<float>(page->m_nChanMin[i]));
        std::snprintf(name, sizeof name, "RC%d_MAX", channel);
        WriteConfirmedParameter(name, static_cast<float>(page->m_nChanMax[i]));
        if (i >= CRCSetupDlg::kStickChannels) continue;
        if (!page->WritesTrim(i)) {
            // This channel keeps its trim; the others are still written.
            MessageBox(texts::Text(kCentreMessages[i]));
            continue;
        }
        std::snprintf(name, sizeof name, "RC%d_TRIM", channel);
        WriteConfirmedParameter(name, static_cast<float>(page->m_nChanCur[i]));
    }
    const std::vector<std::string> missing =
        AwaitConfirmationsOrLater(LateEchoes::RcCalibration, kEchoWaitMs);
    if (!missing.empty()) {
        page->m_writeOutcome = CRCSetupDlg::RcWriteOutcome::Unconfirmed;
        for (const std::string& n : missing)
            page->m_strWriteReport += (page->m_strWriteReport.empty() ? "" : ", ") + n;
        return;
    }
    page->m_writeOutcome = CRCSetupDlg::RcWriteOutcome::Confirmed;
    if (!kept.empty())
        page->m_strWriteReport = texts::Format(texts::TextId::RcKeptRanges, kept.c_str());
}

// ---- Helpers ----

void CAssistantDlg::MarkReceiverType(std::int32_t rcType) {
    const ReceiverType* marked = FindReceiverType(rcType);
    CRCSetupDlg* page = m_pBasicsDlg != nullptr ? m_pBasicsDlg->m_pRcDlg : nullptr;
    if (marked == nullptr || !PageExists(page)) return;
    for (const ReceiverType& type : kReceiverTypes) {
        auto* button = page->Item<CButtonST>(type.button);
        if (button == nullptr) continue;
        const bool chosen = &type == marked;
        button->SetActiveColors(ui::kBlack, ui::kWhite, false);
        button->SetRestColors(chosen ? ui::kBlack : kUnselectedBk,
                              chosen ? ui::kWhite : ui::kBlack);
    }
}

void CAssistantDlg::ShowReceiverTypeText(std::int32_t rcType) {
    const ReceiverType* type = FindReceiverType(rcType);
    if (type == nullptr || m_pOverviewDlg == nullptr) return;
    m_pOverviewDlg->SetDlgItemText(COverviewDlg::kReceiverValue, std::string(type->text));
}
