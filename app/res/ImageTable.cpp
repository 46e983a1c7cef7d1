#include "ImageTable.h"

#include "ImageIds.h"

#include <algorithm>

namespace {

// Sorted by id. The navigation sets are normal, brighter, brighter with a frame; Info has no
// brighter image.
constexpr ImageResource kImages[] = {
    {img::kIcon, ":/res/icon.svg", 64, 64},
    {img::kBanner, ":/res/banner.svg", 850, 120},
    {img::kLogo, ":/res/logo.svg", 125, 35},
    {img::kMinimize, ":/res/minimize.svg", 50, 40},
    {img::kMinimizeBright, ":/res/minimize-bright.svg", 50, 40},
    {img::kClose, ":/res/close.svg", 50, 40},
    {img::kCloseBright, ":/res/close-bright.svg", 50, 40},
    {img::kConnect, ":/res/connect.svg", 70, 75},
    {img::kNavOverview, ":/res/nav-overview.svg", 70, 75},
    {img::kNavOverviewBright, ":/res/nav-overview-bright.svg", 70, 75},
    {img::kNavOverviewFramed, ":/res/nav-overview-framed.svg", 70, 75},
    {img::kNavBasics, ":/res/nav-basics.svg", 70, 75},
    {img::kNavBasicsBright, ":/res/nav-basics-bright.svg", 70, 75},
    {img::kNavBasicsFramed, ":/res/nav-basics-framed.svg", 70, 75},
    {img::kNavAdvanced, ":/res/nav-advanced.svg", 70, 75},
    {img::kNavAdvancedBright, ":/res/nav-advanced-bright.svg", 70, 75},
    {img::kNavAdvancedFramed, ":/res/nav-advanced-framed.svg", 70, 75},
    {img::kNavTool, ":/res/nav-tool.svg", 70, 75},
    {img::kNavToolBright, ":/res/nav-tool-bright.svg", 70, 75},
    {img::kNavToolFramed, ":/res/nav-tool-framed.svg", 70, 75},
    {img::kNavInfo, ":/res/nav-info.svg", 70, 75},
    {img::kNavInfoFramed, ":/res/nav-info-framed.svg", 70, 75},
    {img::kLampRed, ":/res/lamp-red.svg", 22, 22},
    {img::kLampGreen, ":/res/lamp-green.svg", 22, 22},
    {img::kLampBlue, ":/res/lamp-blue.svg", 22, 22},
    {img::kDisconnect, ":/res/disconnect.svg", 70, 75},
    {img::kPanelFrame, ":/res/panel-frame.svg", 220, 365},
    {img::kPanelSensitivity, ":/res/panel-sensitivity.svg", 220, 365},
    {img::kRcExplanation, ":/res/rc-explanation.svg", 220, 365},
    {img::kTabStrip, ":/res/tab-strip.svg", 850, 36},
    {img::kTabFrame, ":/res/tab-frame.svg", 85, 36},
    {img::kTabFrameSelected, ":/res/tab-frame-selected.svg", 85, 36},
    {img::kTabRc, ":/res/tab-rc.svg", 85, 36},
    {img::kTabRcSelected, ":/res/tab-rc-selected.svg", 85, 36},
    {img::kTabSensitivity, ":/res/tab-sensitivity.svg", 85, 36},
    {img::kTabSensitivitySelected, ":/res/tab-sensitivity-selected.svg", 85, 36},
    {img::kTabAccel, ":/res/tab-accel.svg", 85, 36},
    {img::kTabAccelSelected, ":/res/tab-accel-selected.svg", 85, 36},
    {img::kPanelAccel, ":/res/panel-accel.svg", 220, 365},
    {img::kTabVoltage, ":/res/tab-voltage.svg", 85, 36},
    {img::kTabVoltageSelected, ":/res/tab-voltage-selected.svg", 85, 36},
    {img::kTabSelfTest, ":/res/tab-selftest.svg", 85, 36},
    {img::kTabSelfTestSelected, ":/res/tab-selftest-selected.svg", 85, 36},
    {img::kTabReturn, ":/res/tab-return.svg", 85, 36},
    {img::kTabReturnSelected, ":/res/tab-return-selected.svg", 85, 36},
    {img::kPanelVoltage, ":/res/panel-voltage.svg", 220, 365},
    {img::kPanelSelfTest, ":/res/panel-selftest.svg", 220, 365},
    {img::kDownload, ":/res/download.svg", 70, 75},
    {img::kDownloadBright, ":/res/download-bright.svg", 70, 75},
    {img::kFramePlus4, ":/res/frame-plus4.svg", 100, 100},
    {img::kFramePlus4Selected, ":/res/frame-plus4-selected.svg", 100, 100},
    {img::kFrameX4, ":/res/frame-x4.svg", 100, 100},
    {img::kFrameX4Selected, ":/res/frame-x4-selected.svg", 100, 100},
    {img::kFramePlus6, ":/res/frame-plus6.svg", 100, 100},
    {img::kFramePlus6Selected, ":/res/frame-plus6-selected.svg", 100, 100},
    {img::kFrameX6, ":/res/frame-x6.svg", 100, 100},
    {img::kFrameX6Selected, ":/res/frame-x6-selected.svg", 100, 100},
    {img::kAccelLevel, ":/res/accel-level.svg", 549, 289},
    {img::kAccelLeft, ":/res/accel-left.svg", 549, 289},
    {img::kAccelRight, ":/res/accel-right.svg", 549, 289},
    {img::kAccelNoseUp, ":/res/accel-nose-up.svg", 549, 289},
    {img::kAccelNoseDown, ":/res/accel-nose-down.svg", 549, 289},
    {img::kAccelBack, ":/res/accel-back.svg", 549, 289},
    {img::kFrameY6New, ":/res/frame-y6new.svg", 100, 100},
    {img::kFrameY6NewSelected, ":/res/frame-y6new-selected.svg", 100, 100},
    {img::kFrameY6Plus, ":/res/frame-y6plus.svg", 100, 100},
    {img::kFrameY6PlusSelected, ":/res/frame-y6plus-selected.svg", 100, 100},
    {img::kAccelAircraft, ":/res/accel-aircraft.svg", 550, 290},
    {img::kPanelCompass, ":/res/panel-compass.svg", 220, 365},
    {img::kTabCompass, ":/res/tab-compass.svg", 85, 36},
    {img::kTabCompassSelected, ":/res/tab-compass-selected.svg", 85, 36},
    {img::kCompassXy, ":/res/compass-xy.svg", 550, 290},
    {img::kCompassZ, ":/res/compass-z.svg", 550, 290},
    {img::kCompassRest, ":/res/compass-rest.svg", 550, 290},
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
