#include "ImageTable.h"

#include <algorithm>

namespace {

// Sorted by id. The navigation sets are normal, brighter, brighter with a frame; Info has no
// brighter image.
constexpr ImageResource kImages[] = {
    {128, ":/res/icon.svg", 64, 64},
    {133, ":/res/banner.svg", 850, 120},
    {134, ":/res/logo.svg", 125, 35},
    {137, ":/res/minimize.svg", 50, 40},
    {138, ":/res/minimize-bright.svg", 50, 40},
    {139, ":/res/close.svg", 50, 40},
    {141, ":/res/close-bright.svg", 50, 40},
    {142, ":/res/connect.svg", 70, 75},
    {143, ":/res/nav-overview.svg", 70, 75},
    {144, ":/res/nav-overview-bright.svg", 70, 75},
    {145, ":/res/nav-overview-framed.svg", 70, 75},
    {146, ":/res/nav-basics.svg", 70, 75},
    {147, ":/res/nav-basics-bright.svg", 70, 75},
    {148, ":/res/nav-basics-framed.svg", 70, 75},
    {149, ":/res/nav-advanced.svg", 70, 75},
    {150, ":/res/nav-advanced-bright.svg", 70, 75},
    {151, ":/res/nav-advanced-framed.svg", 70, 75},
    {152, ":/res/nav-tool.svg", 70, 75},
    {153, ":/res/nav-tool-bright.svg", 70, 75},
    {154, ":/res/nav-tool-framed.svg", 70, 75},
    {155, ":/res/nav-info.svg", 70, 75},
    {156, ":/res/nav-info-framed.svg", 70, 75},
    {157, ":/res/lamp-red.svg", 22, 22},
    {158, ":/res/lamp-green.svg", 22, 22},
    {159, ":/res/lamp-blue.svg", 22, 22},
    {160, ":/res/disconnect.svg", 70, 75},
    {162, ":/res/panel-frame.svg", 220, 365},
    {165, ":/res/panel-sensitivity.svg", 220, 365},
    {167, ":/res/rc-explanation.svg", 220, 365},
    {168, ":/res/tab-strip.svg", 850, 36},
    {169, ":/res/tab-frame.svg", 85, 36},
    {170, ":/res/tab-frame-selected.svg", 85, 36},
    {171, ":/res/tab-rc.svg", 85, 36},
    {172, ":/res/tab-rc-selected.svg", 85, 36},
    {173, ":/res/tab-sensitivity.svg", 85, 36},
    {174, ":/res/tab-sensitivity-selected.svg", 85, 36},
    {175, ":/res/tab-accel.svg", 85, 36},
    {176, ":/res/tab-accel-selected.svg", 85, 36},
    {178, ":/res/panel-accel.svg", 220, 365},
    {183, ":/res/tab-voltage.svg", 85, 36},
    {184, ":/res/tab-voltage-selected.svg", 85, 36},
    {185, ":/res/tab-selftest.svg", 85, 36},
    {186, ":/res/tab-selftest-selected.svg", 85, 36},
    {187, ":/res/tab-return.svg", 85, 36},
    {188, ":/res/tab-return-selected.svg", 85, 36},
    {190, ":/res/panel-voltage.svg", 220, 365},
    {192, ":/res/panel-selftest.svg", 220, 365},
    {194, ":/res/download.svg", 70, 75},
    {195, ":/res/download-bright.svg", 70, 75},
    {199, ":/res/frame-plus4.svg", 100, 100},
    {200, ":/res/frame-plus4-selected.svg", 100, 100},
    {201, ":/res/frame-x4.svg", 100, 100},
    {202, ":/res/frame-x4-selected.svg", 100, 100},
    {203, ":/res/frame-plus6.svg", 100, 100},
    {204, ":/res/frame-plus6-selected.svg", 100, 100},
    {205, ":/res/frame-x6.svg", 100, 100},
    {206, ":/res/frame-x6-selected.svg", 100, 100},
    {207, ":/res/accel-level.svg", 549, 289},
    {208, ":/res/accel-left.svg", 549, 289},
    {209, ":/res/accel-right.svg", 549, 289},
    {210, ":/res/accel-nose-up.svg", 549, 289},
    {211, ":/res/accel-nose-down.svg", 549, 289},
    {212, ":/res/accel-back.svg", 549, 289},
    {213, ":/res/frame-y6new.svg", 100, 100},
    {214, ":/res/frame-y6new-selected.svg", 100, 100},
    {216, ":/res/frame-y6plus.svg", 100, 100},
    {217, ":/res/frame-y6plus-selected.svg", 100, 100},
    {218, ":/res/accel-aircraft.svg", 550, 290},
    {223, ":/res/panel-compass.svg", 220, 365},
    {224, ":/res/tab-compass.svg", 85, 36},
    {225, ":/res/tab-compass-selected.svg", 85, 36},
    {227, ":/res/compass-xy.svg", 550, 290},
    {228, ":/res/compass-z.svg", 550, 290},
    {229, ":/res/compass-rest.svg", 550, 290},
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
