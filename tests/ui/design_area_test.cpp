#include "ui/Controls.h"
#include "ui/Screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// Screens keep their look on every window size: places, sizes and fonts scale together from the
// design area, and a panel right of the 12000-twip working area is still inside the window when
// opened.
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
        // A panel right of the working area, as on the volume screens: hidden until opened.
        auto* far = Controls::frame(screen.area(), QStringLiteral("fra"), QString(),
            QRect(16080, 5160, 2295, 3495), 9.75, Qt::yellow);
        far->hide();
        screen.resize(window);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.resize(window);

        // The scale comes from the working area alone, not from the panel.
        const double scale = screen.area()->scale();
        QCOMPARE(screen.area()->extent(), QSize(12000, 8400));
        QVERIFY(qAbs(scale - std::min(window.width() / 12000.0, window.height() / 8400.0)) < 1e-9);
        QCOMPARE(label->geometry().topLeft(), QPoint(qRound(1200 * scale), qRound(600 * scale)));
        QVERIFY(qAbs(label->width() - 3000 * scale) <= 1.0);
        QCOMPARE(label->font().pixelSize(), qRound(18 * 20 * scale));
        // Opened, the panel is shifted in just far enough to stand inside the window.
        far->show();
        const QRect farInWindow(far->mapTo(&screen, QPoint(0, 0)), far->size());
        QVERIFY(screen.rect().contains(farInWindow));
        QVERIFY(qAbs(farInWindow.right() + 1 - screen.area()->geometry().right() - 1) <= 1);
        QVERIFY(qAbs(far->height() - 3495 * scale) <= 1.0);

        // A screen that always shows a little more than the working area is scaled to that.
        screen.area()->setExtent(QSize(12015, 8400));
        screen.resize(window + QSize(1, 1));
        screen.resize(window);
        QVERIFY(qAbs(screen.area()->scale()
                    - std::min(window.width() / 12015.0, window.height() / 8400.0))
            < 1e-9);
    }

    // Disabled keys and picture buttons look disabled: a grey caption, a greyed-out picture.
    void disabledControlsLookDisabled()
    {
        Screen screen;
        screen.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* key = Controls::button(screen.area(), QStringLiteral("cmd"), QStringLiteral("5"),
            QRect(240, 240, 735, 720), 27.75, QColor(0xE0, 0xE0, 0xE0));
        auto* erase = Controls::iconButton(screen.area(), QStringLiteral("img"),
            QStringLiteral("wissen"), QStringLiteral("WISSEN"), QRect(1200, 240, 735, 720));
        screen.resize(1024, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        const QPalette& pal = key->palette();
        QCOMPARE(pal.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
        QVERIFY(pal.color(QPalette::Disabled, QPalette::ButtonText).lightness() >= 96);

        // Colourful pixels of the picture button, enabled and disabled.
        auto colourful = [](QWidget* w) {
            const QImage image = w->grab().toImage();
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y).hsvSaturation() > 64 ? 1 : 0;
            return n;
        };
        const QImage keyEnabled = key->grab().toImage();
        const int enabled = colourful(erase);
        QVERIFY(enabled > 0);
        key->setEnabled(false);
        erase->setEnabled(false);
        QVERIFY(key->grab().toImage() != keyEnabled);
        QCOMPARE(colourful(erase), 0);
        erase->setEnabled(true);
        QCOMPARE(colourful(erase), enabled);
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
