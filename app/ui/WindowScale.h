#pragma once
// The scale a top-level window is drawn at: its monitor's own, unless the window would not fit
// that monitor's work area at it (a 200 % display of 1280 x 1024, 175 % on a 1080-line laptop);
// then the largest scale of an image set below it at which it does fit, so that its pictures
// stay sharp and its close button and status bar on screen.

namespace ui {

/// The display scales the program's images are made for (1.0 = 96 dpi).
inline constexpr double kImageSetScales[] = {1.0, 1.5, 2.0};

/// The scale for a window of layoutWidth x layoutHeight layout pixels on a monitor of
/// monitorScale (device pixels per layout pixel) whose work area (the screen less the task bar)
/// is workWidth x workHeight device pixels: monitorScale when the window fits at it, else the
/// largest of kImageSetScales below monitorScale at which it fits, else the smallest of them.
/// A monitorScale at or below the smallest set is kept as it is. Any thread.
double FitScale(double monitorScale, int layoutWidth, int layoutHeight, int workWidth,
                int workHeight);

}  // namespace ui
