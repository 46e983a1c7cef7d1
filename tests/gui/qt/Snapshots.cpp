// Draws what the shell shows, for looking at it: every image of the image table as a PNG at its
// size (and at 4x on a checkerboard, to judge edges and transparency), and the main window.
// Usage: orvel_snapshots OUTPUT_DIRECTORY

#include <QApplication>
#include <QDir>
#include <QPainter>

#include "AssistantDlg.h"
#include "QtBitmaps.h"
#include "ButtonST.h"
#include "ImageTable.h"
#include "QtApplication.h"
#include "QtWindow.h"
#include "StandardControls.h"

namespace {

// Every kind of control on a white task page, in the states the pages use.
constexpr ui::FontSpec kTitleFont{14, 800};
constexpr ui::FontSpec kValueFont{13, 700, true};
const ui::ControlRow kGallery[] = {
    {1, ui::Kind::Frame, {10, 10, 400, 180}},
    {18, ui::Kind::Frame, {283, 128, 120, 54}},
    {2, ui::Kind::ColorStatic, {25, 22, 100, 20}, texts::TextId::SticksTitle, ui::kOrangeBrown,
     kTitleFont, 0, ui::kWhite},
    {3, ui::Kind::ColorStatic, {30, 60, 60, 20}, texts::TextId::RollStick, {}, {}, 0, ui::kWhite},
    {4, ui::Kind::ColorStatic, {95, 60, 20, 20}, texts::TextId::EndLeft, ui::kOrangeBrown, {}, 0,
     ui::kWhite},
    {5, ui::Kind::Trackbar, {115, 53, 200, 30}, {}, {}, {}, ui::Disabled},
    {6, ui::Kind::ColorStatic, {320, 60, 20, 20}, texts::TextId::EndRight, ui::kOrangeBrown, {}, 0,
     ui::kWhite},
    {7, ui::Kind::Edit, {345, 55, 50, 25}, {}, {}, {}, ui::Disabled},
    {8, ui::Kind::ColorButton, {30, 100, 60, 25}, texts::TextId::Ppm, ui::kBlack, {}, 0,
     ui::kPowderBlue},
    {9, ui::Kind::ColorButton, {100, 100, 60, 25}, texts::TextId::Pwm, ui::kWhite, {}, 0,
     ui::kBlack},
    {10, ui::Kind::ColorButton, {170, 100, 60, 25}, texts::TextId::Sbus, ui::kBlack, {}, 0,
     ui::kPowderBlue},
    {11, ui::Kind::PushButton, {250, 100, 100, 28}, texts::TextId::RcCalibrate},
    {12, ui::Kind::ColorStatic, {30, 150, 80, 18}, texts::TextId::ReturnAltitudeCaption, {}, {}, 0,
     ui::kWhite},
    {13, ui::Kind::ColorStatic, {115, 150, 60, 18}, {}, ui::kBlue, kValueFont, 0, ui::kWhite},
    {14, ui::Kind::Edit, {200, 145, 50, 22}},
    {15, ui::Kind::SpinButtons, {252, 146, 20, 20}},
    {16, ui::Kind::ColorStatic, {290, 150, 50, 22}, texts::TextId::ModeStabilize, ui::kWhite, {}, 0,
     ui::kBlack},
    {17, ui::Kind::ColorStatic, {345, 150, 50, 22}, texts::TextId::ModeGps, ui::kBlack, {}, 0,
     ui::kPowderBlue},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) return 1;

    for (const ImageResource& image : ImageResources()) {
        const QImage picture = ui::LoadBitmapImage(image.id);
        picture.save(out.filePath(QStringLiteral("image-%1.png").arg(image.id)));
        QImage zoomed(picture.size() * 4, QImage::Format_ARGB32);
        QPainter painter(&zoomed);
        for (int y = 0; y < zoomed.height(); y += 8)
            for (int x = 0; x < zoomed.width(); x += 8)
                painter.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(40, 40, 40) : QColor(70, 70, 70));
        painter.drawImage(zoomed.rect(), picture);
        painter.end();
        zoomed.save(out.filePath(QStringLiteral("zoom-%1.png").arg(image.id)));
    }

    ui::Dialog gallery;
    gallery.ResizeWindow(420, 200);
    gallery.SetBackgroundColor(ui::kWhite);
    gallery.CreateControls(kGallery);
    // Values and a group title of no page: set as the pages set their readouts.
    gallery.SetDlgItemText(18, "模式");
    gallery.SetDlgItemText(7, "1520");
    gallery.SetDlgItemText(13, "15M");
    gallery.SetDlgItemText(14, "5.00");
    gallery.Item<ui::Trackbar>(5)->SetRange(900, 2100);
    gallery.Item<ui::Trackbar>(5)->SetPos(1520);
    gallery.Native().show();
    gallery.Native().grab().save(out.filePath(QStringLiteral("controls.png")));

    // The window as it starts on a machine without a flight controller.
    CAssistantDlg dlg([] { return std::vector<SerialPortInfo>{}; });
    dlg.Create();
    QCoreApplication::sendPostedEvents(&dlg.Native(), QEvent::MetaCall);  // the start-up attempt
    dlg.Native().show();
    dlg.Native().grab().save(out.filePath(QStringLiteral("main-window.png")));
    dlg.ShowBasicsPage();
    dlg.Native().grab().save(out.filePath(QStringLiteral("basics-menu.png")));
    dlg.ShowAdvancedPage();
    dlg.Native().grab().save(out.filePath(QStringLiteral("advanced-menu.png")));
    return 0;
}
