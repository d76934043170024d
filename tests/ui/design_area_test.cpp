#include "ui/Controls.h"
#include "ui/Screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWindow>

// Screens keep their look on every window size: places, sizes and fonts scale together, and a
// control right of the 12000-twip working area stays inside the window.
class DesignAreaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scalesUniformlyToTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void scalesUniformlyToTheWindow()
    {
        QFETCH(QSize, window);
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* label = Controls::label(screen.area(), QStringLiteral("lbl"),
            QStringLiteral("Ken je"), QRect(1200, 600, 3000, 495), 18, Qt::black);
        // A frame right of the working area, as on the volume screens.
        auto* far = Controls::frame(screen.area(), QStringLiteral("fra"), QString(),
            QRect(16080, 5160, 2295, 3195), 9.75, Qt::yellow);
        screen.resize(window);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.resize(window);

        const double scale = screen.area()->scale();
        QCOMPARE(screen.area()->extent(), QSize(18375, 8400));
        QVERIFY(qAbs(scale - std::min(window.width() / 18375.0, window.height() / 8400.0)) < 1e-9);
        QCOMPARE(label->geometry().topLeft(), QPoint(qRound(1200 * scale), qRound(600 * scale)));
        QVERIFY(qAbs(label->width() - 3000 * scale) <= 1.0);
        QCOMPARE(label->font().pixelSize(), qRound(18 * 20 * scale));
        const QRect farInWindow(far->mapTo(&screen, QPoint(0, 0)), far->size());
        QVERIFY(screen.rect().contains(farInWindow));
    }

    void closeFromTheWindowSystemIsRefused()
    {
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // A close event at the window, as the window system's close box sends it: refused.
        QCloseEvent fromWindowSystem;
        QCoreApplication::sendEvent(screen.windowHandle(), &fromWindowSystem);
        QVERIFY(screen.isVisible());
        QVERIFY(screen.close());
        QVERIFY(!screen.isVisible());
    }
};

QTEST_MAIN(DesignAreaTest)
#include "design_area_test.moc"
