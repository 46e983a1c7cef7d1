#include "ImageTable.h"

#include "ImageIds.h"

#include <algorithm>

namespace {

// Sorted by id. The navigation sets are normal, brighter, brighter with a frame; Info has no
// brighter image. Which images have words is checked at build time against what the art
// scripts draw.
constexpr ImageResource kImages[] = {
    {img::kIcon, "icon", 64, 64, Words::None},
    {img::kBanner, "banner", 850, 120, Words::Drawn},
    {img::kLogo, "logo", 125, 35, Words::None},
    {img::kMinimize, "minimize", 50, 40, Words::None},
    {img::kMinimizeBright, "minimize-bright", 50, 40, Words::None},
    {img::kClose, "close", 50, 40, Words::None},
    {img::kCloseBright, "close-bright", 50, 40, Words::None},
    {img::kConnect, "connect", 70, 75, Words::Drawn},
    {img::kNavOverview, "nav-overview", 70, 75, Words::Drawn},
    {img::kNavOverviewBright, "nav-overview-bright", 70, 75, Words::Drawn},
    {img::kNavOverviewFramed, "nav-overview-framed", 70, 75, Words::Drawn},
    {img::kNavBasics, "nav-basics", 70, 75, Words::Drawn},
    {img::kNavBasicsBright, "nav-basics-bright", 70, 75, Words::Drawn},
    {img::kNavBasicsFramed, "nav-basics-framed", 70, 75, Words::Drawn},
    {img::kNavAdvanced, "nav-advanced", 70, 75, Words::Drawn},
    {img::kNavAdvancedBright, "nav-advanced-bright", 70, 75, Words::Drawn},
    {img::kNavAdvancedFramed, "nav-advanced-framed", 70, 75, Words::Drawn},
    {img::kNavTool, "nav-tool", 70, 75, Words::Drawn},
    {img::kNavToolBright, "nav-tool-bright", 70, 75, Words::Drawn},
    {img::kNavToolFramed, "nav-tool-framed", 70, 75, Words::Drawn},
    {img::kNavInfo, "nav-info", 70, 75, Words::Drawn},
    {img::kNavInfoFramed, "nav-info-framed", 70, 75, Words::Drawn},
    {img::kLampRed, "lamp-red", 22, 22, Words::None},
    {img::kLampGreen, "lamp-green", 22, 22, Words::None},
    {img::kLampBlue, "lamp-blue", 22, 22, Words::None},
    {img::kDisconnect, "disconnect", 70, 75, Words::Drawn},
    {img::kPanelFrame, "panel-frame", 220, 365, Words::Drawn},
    {img::kPanelSensitivity, "panel-sensitivity", 220, 365, Words::Drawn},
    {img::kRcExplanation, "rc-explanation", 220, 365, Words::Drawn},
    {img::kTabStrip, "tab-strip", 850, 36, Words::None},
    {img::kTabFrame, "tab-frame", 85, 36, Words::Drawn},
    {img::kTabFrameSelected, "tab-frame-selected", 85, 36, Words::Drawn},
    {img::kTabRc, "tab-rc", 85, 36, Words::Drawn},
    {img::kTabRcSelected, "tab-rc-selected", 85, 36, Words::Drawn},
    {img::kTabSensitivity, "tab-sensitivity", 85, 36, Words::Drawn},
    {img::kTabSensitivitySelected, "tab-sensitivity-selected", 85, 36, Words::Drawn},
    {img::kTabAccel, "tab-accel", 85, 36, Words::Drawn},
    {img::kTabAccelSelected, "tab-accel-selected", 85, 36, Words::Drawn},
    {img::kPanelAccel, "panel-accel", 220, 365, Words::Drawn},
    {img::kTabVoltage, "tab-voltage", 85, 36, Words::Drawn},
    {img::kTabVoltageSelected, "tab-voltage-selected", 85, 36, Words::Drawn},
    {img::kTabSelfTest, "tab-selftest", 85, 36, Words::Drawn},
    {img::kTabSelfTestSelected, "tab-selftest-selected", 85, 36, Words::Drawn},
    {img::kTabReturn, "tab-return", 85, 36, Words::Drawn},
    {img::kTabReturnSelected, "tab-return-selected", 85, 36, Words::Drawn},
    {img::kPanelVoltage, "panel-voltage", 220, 365, Words::Drawn},
    {img::kPanelSelfTest, "panel-selftest", 220, 365, Words::Drawn},
    {img::kDownload, "download", 70, 75, Words::Drawn},
    {img::kDownloadBright, "download-bright", 70, 75, Words::Drawn},
    {img::kFramePlus4, "frame-plus4", 100, 100, Words::Drawn},
    {img::kFramePlus4Selected, "frame-plus4-selected", 100, 100, Words::Drawn},
    {img::kFrameX4, "frame-x4", 100, 100, Words::Drawn},
    {img::kFrameX4Selected, "frame-x4-selected", 100, 100, Words::Drawn},
    {img::kFramePlus6, "frame-plus6", 100, 100, Words::Drawn},
    {img::kFramePlus6Selected, "frame-plus6-selected", 100, 100, Words::Drawn},
    {img::kFrameX6, "frame-x6", 100, 100, Words::Drawn},
    {img::kFrameX6Selected, "frame-x6-selected", 100, 100, Words::Drawn},
    {img::kAccelLevel, "accel-level", 549, 289, Words::Drawn},
    {img::kAccelLeft, "accel-left", 549, 289, Words::Drawn},
    {img::kAccelRight, "accel-right", 549, 289, Words::Drawn},
    {img::kAccelNoseUp, "accel-nose-up", 549, 289, Words::Drawn},
    {img::kAccelNoseDown, "accel-nose-down", 549, 289, Words::Drawn},
    {img::kAccelBack, "accel-back", 549, 289, Words::Drawn},
    {img::kFrameY6New, "frame-y6new", 100, 100, Words::Drawn},
    {img::kFrameY6NewSelected, "frame-y6new-selected", 100, 100, Words::Drawn},
    {img::kFrameY6Plus, "frame-y6plus", 100, 100, Words::Drawn},
    {img::kFrameY6PlusSelected, "frame-y6plus-selected", 100, 100, Words::Drawn},
    {img::kAccelAircraft, "accel-aircraft", 550, 290, Words::Drawn},
    {img::kPanelCompass, "panel-compass", 220, 365, Words::Drawn},
    {img::kTabCompass, "tab-compass", 85, 36, Words::Drawn},
    {img::kTabCompassSelected, "tab-compass-selected", 85, 36, Words::Drawn},
    {img::kCompassXy, "compass-xy", 550, 290, Words::Drawn},
    {img::kCompassZ, "compass-z", 550, 290, Words::Drawn},
    {img::kCompassRest, "compass-rest", 550, 290, Words::Drawn},
};

constexpr bool SortedById() {
    for (std::size_t i = 1; i < std::size(kImages); ++i)
        if (kImages[i - 1].id >= kImages[i].id) return false;
    return true;
}
static_assert(SortedById(), "the image table is looked up by binary search");

}  // namespace

std::span<const ImageResource> ImageResources() { return kImages; }

const ImageResource* FindImageResource(unsigned id) {
    const auto it = std::lower_bound(std::begin(kImages), std::end(kImages), id,
                                     [](const ImageResource& r, unsigned key) { return r.id < key; });
    return (it != std::end(kImages) && it->id == id) ? &*it : nullptr;
}

const char* ImageLanguageFolder(texts::Language language) {
    switch (language) {
        case texts::Language::Chinese:
            return "zh";
        case texts::Language::English:
            return "en";
    }
    return "zh";
}

std::string ImagePath(const ImageResource& image, texts::Language language) {
    std::string path = ":/res/";
    if (image.words == Words::Drawn) path.append(ImageLanguageFolder(language)).append("/");
    return path.append(image.name).append(".png");
}

unsigned ImageResourceNumber(const ImageResource& image, int set, texts::Language language) {
    const unsigned shared = static_cast<unsigned>(set) * 1000u + image.id;
    if (image.words == Words::None) return shared;
    return (static_cast<unsigned>(language) + 1u) * 10000u + shared;
}
