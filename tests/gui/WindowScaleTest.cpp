// The scale the main window (850 x 600 layout pixels) is drawn at for a monitor's scale and work
// area: the monitor's own where the window fits, else the largest image set's that fits.

#include <gtest/gtest.h>

#include "WindowScale.h"

namespace {

TEST(WindowScale, TheMonitorsScaleWhereTheWindowFits_ElseTheLargestImageSetsThatFits) {
    struct Case {
        double monitorScale;
        int workWidth, workHeight;  // device pixels, the task bar taken off
        double expected;
    };
    const Case cases[] = {
        {1.0, 1920, 1040, 1.0},
        {1.0, 800, 560, 1.0},    // nothing smaller to go to: as it is
        {1.25, 1366, 728, 1.0},  // 1063 x 750 is too tall for a 768-line laptop
        {1.25, 1920, 1040, 1.25},
        {1.5, 1920, 1040, 1.5},
        {1.5, 1280, 984, 1.5},   // 1275 x 900
        {1.5, 1274, 984, 1.0},   // one pixel too narrow
        {1.75, 1920, 1040, 1.5},  // 1488 x 1050: the 1080-line laptop with its task bar
        {1.75, 1920, 1050, 1.75},  // exactly
        {1.75, 2560, 1400, 1.75},
        {2.0, 1280, 1024, 1.5},  // 1700 x 1200 on a 1280 x 1024 screen
        {2.0, 1280, 984, 1.5},
        {2.0, 1920, 1040, 1.5},
        {2.0, 1700, 1200, 2.0},
        {2.0, 3840, 2100, 2.0},
        {2.5, 3840, 2100, 2.5},
        {2.5, 1920, 1200, 2.0},
        {3.0, 1280, 720, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monitorScale << " on " << c.workWidth << " x "
                                        << c.workHeight);
        EXPECT_DOUBLE_EQ(ui::FitScale(c.monitorScale, 850, 600, c.workWidth, c.workHeight),
                         c.expected);
    }
}

}  // namespace
