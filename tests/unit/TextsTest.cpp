#include "TextTables.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using texts::Language;
using texts::TextId;

constexpr int kCount = static_cast<int>(TextId::Count);

// Every Chinese text of the window, character for character as it was before the catalogue held
// them: a changed word shows here first.
const struct {
    TextId id;
    const char* text;
} kPinnedChinese[] = {
    {TextId::PortsButton, "串口"},
    {TextId::LinkCaption, "设备连接："},
    {TextId::SearchingPort, "搜索飞控串口设备..."},
    {TextId::NoPortFound, "未找到飞控串口设备..."},
    {TextId::TryingPort, "尝试连接%s..."},
    {TextId::HeldByOtherOrvel, "飞控已在另一个Orvel窗口中连接: 已将该窗口移到最前"},
    {TextId::ControllerTypeCaption, "飞控类型:"},
    {TextId::SendTimedOut, "发送超时,已断开"},
    {TextId::Connected, "已成功"},
    {TextId::Disconnected, "已断开"},
    {TextId::NoResponse, "无响应"},
    {TextId::FirmwareVersion, "固件版本: V%.2f - %d"},
    {TextId::ControllerUnplugged, "飞控已拔出或重启: 插好后点击连接"},
    {TextId::NoController, "未找到飞控: 请插好USB线, 或点击串口选择"},
    {TextId::PortMissing, "串口不存在: 请检查线缆或--port的名字"},
    {TextId::PortBusy, "串口被其他程序占用: 请关闭地面站或orvel-params"},
    {TextId::NotSerialPort, "这不是串口: 请用--port指定飞控的串口"},
    {TextId::PortUnopenable, "无法打开串口: 请拔下飞控再插上后重试"},
    {TextId::PortPermissionLinux, "无权打开串口: 请安装udev规则或加入dialout组"},
    {TextId::PortPermissionWindows, "Windows拒绝打开串口: 请关闭占用它的程序"},
    {TextId::ControllerSilent, "飞控3秒没有发送数据: 请检查电源和连接"},
    {TextId::NotAvailable, "N/A"},
    {TextId::Roll, "横滚"},
    {TextId::Pitch, "俯仰"},
    {TextId::Yaw, "偏航"},
    {TextId::RollStick, "AIL横滚"},
    {TextId::PitchStick, "ELE俯仰"},
    {TextId::ThrottleStick, "THR油门"},
    {TextId::YawStick, "YAW偏航"},
    {TextId::EndLeft, "左"},
    {TextId::EndRight, "右"},
    {TextId::EndUp, "上"},
    {TextId::EndDown, "下"},
    {TextId::ReturnTitle, "自动返航"},
    {TextId::AltitudeMetresCaption, "高度(米)："},
    {TextId::PresentVoltageCaption, "当前电压:"},
    {TextId::LandAction, "自动降落"},
    {TextId::ReadButton, "Read"},
    {TextId::WriteButton, "Write"},
    {TextId::TimeLeft, "剩余时间: %ds"},
    {TextId::TimeUp, "时间到!"},
    {TextId::CalibrationInterrupted, "校准已中断: 没有与飞控的连接"},
    {TextId::CalibrationInterruptedSilent, "校准已中断: 飞控无响应"},
    {TextId::CalibrationTimedOut, "校准超时: 飞控没有给出结果"},
    {TextId::UnconfirmedWrites, "飞控没有及时确认这些参数的写入: %s。这些参数可能已经写入飞控, 也可能没有。请检查连接后重试。"},
    {TextId::WrittenConfirmed, "已写入, 飞控已确认。"},
    {TextId::NotConnectedNotWritten, "飞控未连接, 没有写入。请先连接飞控。"},
    {TextId::BasicsHeading, "基础"},
    {TextId::AdvancedHeading, "高级"},
    {TextId::ChannelsTitle, "通道检测"},
    {TextId::ReturnAltitudeCaption, "返航高度:"},
    {TextId::PressureCaption, "气压(hPa)"},
    {TextId::AirframeTitle, "飞行器"},
    {TextId::AirframeCaption, "飞行器类型:"},
    {TextId::ReceiverTitle, "遥控器"},
    {TextId::ReceiverCaption, "遥控器类型:"},
    {TextId::GainsTitle, "感度"},
    {TextId::VoltageTitle, "电压保护"},
    {TextId::LowVoltageActionCaption, "低电压保护:"},
    {TextId::Level1VoltageCaption, "一级电压:"},
    {TextId::Level2VoltageCaption, "二级电压:"},
    {TextId::LightAlarmAction, "灯光报警"},
    {TextId::QuadX, "X型四轴"},
    {TextId::QuadPlus, "+型四轴"},
    {TextId::HexaX, "X型六轴"},
    {TextId::HexaPlus, "+型六轴"},
    {TextId::Y6Plus, "+型Y6"},
    {TextId::Y6New, "New Y6"},
    {TextId::OctaPlus, "+型八轴"},
    {TextId::OctaX, "X型八轴"},
    {TextId::OctaV, "V型八轴"},
    {TextId::ReturnOffLabel, "正常"},
    {TextId::ReturnOnLabel, "返航"},
    {TextId::SticksTitle, "命令杆校准"},
    {TextId::ModeTitle, "模式设置"},
    {TextId::ModeStabilize, "自稳"},
    {TextId::ModeFailsafe, "失控"},
    {TextId::ModeHeadless, "无头"},
    {TextId::ModeGps, "GPS"},
    {TextId::ReceiverTypeTitle, "遥控器类型"},
    {TextId::Ppm, "PPM"},
    {TextId::Pwm, "PWM"},
    {TextId::Sbus, "SBUS"},
    {TextId::FeelTitle, "飞行手感"},
    {TextId::FeelComfort, "舒适"},
    {TextId::RcCalibrate, "摇杆校准"},
    {TextId::RcFinish, "校准结束"},
    {TextId::RollChannel, "横滚(通道1)"},
    {TextId::PitchChannel, "俯仰(通道2)"},
    {TextId::ThrottleChannel, "油门(通道3)"},
    {TextId::YawChannel, "偏航(通道4)"},
    {TextId::RollCentreOut, "横滚中值不在合理范围内!"},
    {TextId::PitchCentreOut, "俯仰中值不在合理范围内!"},
    {TextId::ThrottleCentreOut, "油门中值不在合理范围内!"},
    {TextId::YawCentreOut, "偏航中值不在合理范围内!"},
    {TextId::ChannelNumber, "通道%d"},
    {TextId::RcKeptRanges, "%s 没有移动或没有信号, 保留了飞控原有的范围。"},
    {TextId::RcOff, "RC OFF"},
    {TextId::RcMoveSticks, "请将所有摇杆推至最大最小位置"},
    {TextId::RcCentreSticks, "请把所有摇杆拨到中间"},
    {TextId::RcRangeFailed, "通道最大最小不符合范围，校准失败!\n%s: 最小值 %d, 最大值 %d; 需要最小值不大于%d, 最大值不小于%d。没有写入任何参数。"},
    {TextId::RcWrittenConfirmed, "校准参数已写入, 飞控已确认"},
    {TextId::RcCalibrated, "校准成功!"},
    {TextId::RcUnconfirmed, "飞控没有及时确认这些参数的写入: %s。这些参数可能已经写入飞控, 也可能没有; 飞控稍后确认时, 本页会显示。请检查连接后重新校准。"},
    {TextId::RcNotAnswering, "校准失败: 飞控没有发送数据, 记录的摇杆位置不是当前的, 没有写入任何参数。请检查连接后重新校准。"},
    {TextId::RcNotConnected, "校准失败: 飞控未连接, 没有写入任何参数。请连接飞控后重新校准。"},
    {TextId::RcSummaryHeader, "序号\t最小值\t中间值\t最大值"},
    {TextId::RcSummaryUnmoved, "%d\t没有移动, 保留飞控原有的范围"},
    {TextId::RcSummaryNoSignal, "%d\t没有信号, 保留飞控原有的范围"},
    {TextId::RcTrimNotWritten, "不写入(%d)"},
    {TextId::RcConfirmedLater, "校准参数已写入, 飞控随后已确认"},
    {TextId::RcStillUnconfirmed, "%u 个校准参数未获确认, 可能已写入"},
    {TextId::GainsRefused, "感度只接受数字, 例如 5.00, 超出范围时取最近的界限。没有写入。"},
    {TextId::LowVoltageTitle, "低电压保护"},
    {TextId::LightFlashAction, "灯光闪烁"},
    {TextId::AlarmLevelsTitle, "报警电压"},
    {TextId::Level1AlarmCaption, "一级报警:"},
    {TextId::Level2AlarmCaption, "二级报警:"},
    {TextId::VoltageCalibrationTitle, "电压校准:"},
    {TextId::MeasuredVoltageCaption, "测量电压:"},
    {TextId::CalibrateButton, "校准"},
    {TextId::AlarmLevelsRefused, "报警电压只接受0或更大的伏特数, 例如 10.5。没有写入。"},
    {TextId::MeasuredVoltageRefused, "测量电压只接受0或更大的伏特数, 例如 12.6, 不校准时留空。没有写入。"},
    {TextId::RtnWriteButton, "write"},
    {TextId::MotorIdleTitle, "马达怠速"},
    {TextId::IdleOff, "禁用"},
    {TextId::IdleVerySlow, "很慢"},
    {TextId::IdleSlow, "慢"},
    {TextId::IdleMedium, "中速"},
    {TextId::IdleFast, "快速"},
    {TextId::ProtocolTitle, "COM协议切换"},
    {TextId::TransmitterProtocol, "遥控器"},
    {TextId::MavlinkProtocol, "Mavlink"},
    {TextId::ReturnAltitudeRefused, "返航高度只接受0到%d之间的米数, 例如 25。没有写入。"},
    {TextId::AltitudeConfirmed, "已写入 %d 米, 飞控已确认"},
    {TextId::AltitudeUnconfirmed, "可能已写入 %d 米, 飞控未确认"},
    {TextId::AltitudeConfirmedLater, "已写入 %d 米, 飞控随后已确认"},
    {TextId::AltitudeNotConnected, "飞控未连接, 没有写入返航高度。请先连接飞控。"},
    {TextId::AngleZero, "0.0"},
    {TextId::VerdictTitle, "飞控测试结果:"},
    {TextId::RcCaption, "遥控器:"},
    {TextId::AccelCaption, "加速度计:"},
    {TextId::BaroCaption, "气压计:"},
    {TextId::CompassCaption, "罗盘:"},
    {TextId::GpsCaption, "GPS:"},
    {TextId::SelfTestStart, "点击开始重新自检"},
    {TextId::VerdictNormal, "正常"},
    {TextId::VerdictTesting, "检测中..."},
    {TextId::VerdictNoAnswer, "未完成: 飞控没有回应"},
    {TextId::VerdictUnreliable, "未完成: 数据有丢失, 结果不可靠, 请换USB线后重试"},
    {TextId::VerdictRefused, "未完成: 飞控拒绝了自检"},
    {TextId::VerdictNotConnected, "未完成: 飞控未连接"},
    {TextId::VerdictInterruptedSilent, "已中断: 飞控无响应"},
    {TextId::VerdictInterruptedLinkLost, "已中断: 与飞控的连接已断开"},
    {TextId::VerdictNeedsCalibration, "需要校准"},
    {TextId::VerdictPoorSignal, "信号不好"},
    {TextId::VerdictBaroUnsettled, "警告:请把飞控平放，等待一分钟后重新尝试!"},
    {TextId::VerdictNotFound, "未连接"},
    {TextId::VerdictInterference, "干扰过大"},
    {TextId::VerdictAccelUnhealthy, "不正常，请把飞控平放并静置"},
    {TextId::VerdictNoFix, "信号不足"},
    {TextId::VerdictNeedsGpsMode, "请切换到P模式测试"},
    {TextId::CompassTwoFaceStart, "点击开始两面罗盘校准"},
    {TextId::CompassSixFaceStart, "点击开始六面罗盘校准"},
    {TextId::CompassXyFailed, "校准XY轴失败!请重新开始校准"},
    {TextId::CompassZFailed, "校准Z轴失败!重新开始校准"},
    {TextId::CompassGood, "罗盘校准成功，情况良好"},
    {TextId::CompassNormal, "罗盘校准成功，情况正常"},
    {TextId::CompassFailed, "罗盘校准失败"},
    {TextId::AccelSixFaceStart, "点击开始六面校准"},
    {TextId::AccelSingleFaceStart, "点击开始单面校准"},
    {TextId::AccelPlacePrompt, "请按上图摆放，然后点击进入下一步"},
    {TextId::AccelStartAgain, "点击开始校准"},
    {TextId::AccelSucceeded, "校准成功"},
    {TextId::AccelFailed, "校准失败"},
    {TextId::PortListTitle, "选择飞控的串口"},
    {TextId::RefreshButton, "刷新"},
    {TextId::PreviousButton, "上一页"},
    {TextId::NextButton, "下一页"},
    {TextId::CloseButton, "关闭"},
    {TextId::PortInUse, "(当前)"},
    {TextId::NoPorts, "系统中没有串口: 请插好飞控或USB转串口后点击刷新"},
    {TextId::ChoosePortHint, "点击飞控所在的串口即连接; 本次运行一直使用它"},
};

TEST(Texts, ChineseTextsAreThePinnedOnes) {
    std::set<int> pinned;
    for (const auto& pin : kPinnedChinese) {
        pinned.insert(static_cast<int>(pin.id));
        EXPECT_STREQ(texts::Text(pin.id, Language::Chinese), pin.text)
            << "id " << static_cast<int>(pin.id);
    }
    EXPECT_EQ(pinned.size(), static_cast<std::size_t>(kCount)) << "an id without a pinned text";
}

// The arguments of Format fit every language's text only if all have the same conversions.
std::vector<std::string> Conversions(const char* text) {
    std::vector<std::string> found;
    for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p, '%')) {
        const std::size_t length = std::strcspn(p + 1, "diouxXeEfFgGaAcsp%") + 2;
        found.emplace_back(p, length);
        p += length;
    }
    return found;
}

TEST(Texts, EveryIdHasOneTextInEachLanguageWithTheSameConversions) {
    using Table = std::pair<const texts::TextEntry*, std::size_t>;
    for (const auto& [entries, count] : {Table{texts::kChineseTexts, texts::kChineseTextCount},
                                         Table{texts::kEnglishTexts, texts::kEnglishTextCount}}) {
        std::set<int> ids;
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_TRUE(ids.insert(static_cast<int>(entries[i].id)).second)
                << "id " << static_cast<int>(entries[i].id) << " twice in one table";
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(kCount));
    }
    for (int i = 0; i < kCount; ++i) {
        const auto id = static_cast<TextId>(i);
        const char* chinese = texts::Text(id, Language::Chinese);
        const char* english = texts::Text(id, Language::English);
        EXPECT_STRNE(chinese, "") << "id " << i;
        EXPECT_STRNE(english, "") << "id " << i;
        EXPECT_EQ(Conversions(chinese), Conversions(english)) << chinese << " / " << english;
    }
}

TEST(Texts, TextAndFormatSpeakTheLanguageOfTheRun) {
    texts::SetLanguage(Language::English);
    EXPECT_STREQ(texts::Text(TextId::Connected), "Connected");
    EXPECT_EQ(texts::Format(TextId::AltitudeConfirmed, 25), "25 m written, confirmed");
    texts::SetLanguage(Language::Chinese);
    EXPECT_STREQ(texts::Text(TextId::Connected), "已成功");
    EXPECT_EQ(texts::Format(TextId::FirmwareVersion, 3.6, 42), "固件版本: V3.60 - 42");
    EXPECT_EQ(texts::Format(TextId::TryingPort, "ttyUSB0"), "尝试连接ttyUSB0...");
    // Out of range: empty, never a read past the table.
    EXPECT_STREQ(texts::Text(TextId::Count), "");
}

}  // namespace
