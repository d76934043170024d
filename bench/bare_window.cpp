// The yardstick for the intro screen's start: a bare Qt 6 Widgets window of the intro's size and
// kind (frameless tool window, centred, light grey), with nothing else in the program. The start-up
// benchmark launches it the same way as the program and compares when each window appears.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("BARE"));
    // The intro's 6360 x 5340 twips at 96 dpi.
    window.setFixedSize(424, 356);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    if (const QScreen* s = window.screen()) {
        QRect r(QPoint(0, 0), window.size());
        r.moveCenter(s->availableGeometry().center());
        window.move(r.topLeft());
    }
    window.show();
    return app.exec();
}
