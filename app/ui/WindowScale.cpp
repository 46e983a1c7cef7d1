#include "WindowScale.h"

#include <cmath>
#include <iterator>

namespace ui {

namespace {

bool FitsAt(double scale, int layoutWidth, int layoutHeight, int workWidth, int workHeight) {
    // Placed as the platforms place it: each side rounded to whole device pixels.
    return std::lround(layoutWidth * scale) <= workWidth &&
           std::lround(layoutHeight * scale) <= workHeight;
}

}  // namespace

double FitScale(double monitorScale, int layoutWidth, int layoutHeight, int workWidth,
                int workHeight) {
    const double smallest = kImageSetScales[0];
    if (!(monitorScale > smallest)) return monitorScale > 0 ? monitorScale : smallest;
    if (FitsAt(monitorScale, layoutWidth, layoutHeight, workWidth, workHeight)) return monitorScale;
    for (auto set = std::size(kImageSetScales); set-- > 0;) {
        const double scale = kImageSetScales[set];
        if (scale < monitorScale && FitsAt(scale, layoutWidth, layoutHeight, workWidth, workHeight))
            return scale;
    }
    return smallest;
}

}  // namespace ui
