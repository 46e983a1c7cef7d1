#pragma once
// The Qt implementation's application set-up, for the programs that run Qt themselves (the
// tests and the screenshot tools) as RunApplication does.

class QApplication;

namespace ui {

/// Applies the platform's look to a running Qt application: style and default font.
void ConfigureApplication(QApplication& application);

}  // namespace ui
