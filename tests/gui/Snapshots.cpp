// Draws what the shell shows, for looking at it: every image of the image table as a PNG at its
// size (and at 4x on a checkerboard, to judge edges and transparency), and the main window.
// Usage: orvel_snapshots OUTPUT_DIRECTORY

#include <QApplication>
#include <QDir>
#include <QPainter>

#include "Application.h"
#include "AssistantDlg.h"
#include "Bitmaps.h"
#include "ImageTable.h"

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

    CAssistantDlg dlg;
    dlg.Create();
    dlg.show();
    dlg.grab().save(out.filePath(QStringLiteral("main-window.png")));
    return 0;
}
