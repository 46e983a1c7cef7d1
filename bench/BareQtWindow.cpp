// The yardstick of the Linux start-up figure: a Qt Widgets program that only shows an 850 x 600
// window titled "Bare", as Orvel's main window is shown, and runs its event loop.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(850, 600);
    window.show();
    return QApplication::exec();
}
