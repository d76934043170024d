#include "support/FakeMidiPlayer.h"
#include "support/LogicFakes.h"
#include "support/ScreenGround.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "core/Folders.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "exercise/HelpWindow.h"
#include "info/LadderKind.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "media/MusicHost.h"
#include "shell/FarewellScreen.h"
#include "ui/FocusRing.h"
#include "ui/Services.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Qt reports accessibility events only while its platform says an assistive technology listens;
// the offscreen platform of the tests never does by itself. As Qt's own tests do, the test switches
// it on through the platform layer.
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// What a pupil who cannot use the mouse or the screen needs besides the keys: the screen reader is
// told what changes without a click, and the focus ring is plain to see at any screen size.
namespace {

// Every text announced since the last clear, through Qt's accessibility update handler: a
// notification shown (the message is its name) or, from Qt 6.8 on, an announcement.
QStringList said;

void record(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        said << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        return;
    }
#endif
    if (event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface* shown = event->accessibleInterface();
    if (shown && shown->role() == QAccessible::Notification)
        said << shown->text(QAccessible::Name);
}

// Announcements go out once the event that caused them is over.
bool heard(const QString& text)
{
    QCoreApplication::processEvents();
    return said.join(u'|').contains(text);
}

using Ground = ScreenGround<GroundFiles::Shipped>;

// Relative luminance and contrast ratio as WCAG defines them.
double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void answer(ExerciseScreen& screen, bool right)
{
    const ExerciseKind& kind = ExerciseKinds::of(Quantity::Length, Mode::Amount);
    // The right answer waits, hidden, in lblAntwoord3 as "getal    (eenheid)".
    const QString text = right
        ? screen.series().view().rightAnswer.section(QStringLiteral("    ("), 0, 0)
        : QStringLiteral("9999");
    for (const QChar c : text)
        click(screen, QStringLiteral("cmdCijfer_%1").arg(kind.keypad.indexOf(QString(c))));
    click(screen, QStringLiteral("cmdControle"));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(record);
        if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
            if (QPlatformAccessibility* accessibility = platform->accessibility())
                accessibility->setActive(true);
        }
        QVERIFY(QAccessible::isActive());
    }

    void changesAreAnnounced_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("announced");
        QTest::newRow("question number") << "start"
                                         << "Oefening 1 : ";
        QTest::newRow("next question") << "next"
                                       << "Oefening 2 : ";
        QTest::newRow("right, with the answer") << "right"
                                                << "Goed ! Het juiste antwoord is : ";
        QTest::newRow("wrong, with the answer") << "wrong"
                                                << "Fout ! Het juiste antwoord is : ";
        QTest::newRow("score") << "right"
                               << "Je score is 2.";
        QTest::newRow("10 seconds left") << "tick 10"
                                         << "Nog 10 seconden.";
        QTest::newRow("5 seconds left") << "tick 15"
                                        << "Nog 5 seconden.";
        QTest::newRow("time is up") << "tick 20"
                                    << "De tijd is om. Fout ! Het juiste antwoord";
        QTest::newRow("end of the series") << "series"
                                           << "EINDE VAN DE OEFENING ! Je eindscore is 40.";
        QTest::newRow("help text") << "help"
                                   << "UITLEG BIJ METRIVO\n\nMet METRIVO oefen je de maten";
        QTest::newRow("ladder line") << "ladder"
                                     << "1 km = 10 hm";
    }
    void changesAreAnnounced()
    {
        QFETCH(QString, what);
        QFETCH(QString, announced);
        Ground g;
        if (what == QStringLiteral("ladder")) {
            LadderScreen ladder(LadderKinds::of(Quantity::Length), g.services);
            ladder.show();
            said.clear();
            for (int step = 0; step < 3; ++step)
                click(ladder, QStringLiteral("imgB1"));
            QTRY_VERIFY2(heard(announced), qPrintable(said.join(u'|')));
            return;
        }
        if (what == QStringLiteral("help")) {
            // Read out once the window is active, after its name, as the picture scrolls it by.
            auto* help = new HelpWindow(g.folders, g.navigator, nullptr);
            help->openHelp();
            QApplication::setActiveWindow(help);
            QTRY_VERIFY2(heard(announced), qPrintable(said.join(u'|')));
            help->close();
            return;
        }
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        said.clear();
        click(screen, QStringLiteral("cmdStarten"));
        auto* countdownTimer = screen.findChild<QTimer*>(QStringLiteral("tmrTijd"));
        if (what.startsWith(QStringLiteral("tick "))) {
            for (int i = what.mid(5).toInt(); i > 0; --i)
                fire(countdownTimer);
        } else if (what == QStringLiteral("right") || what == QStringLiteral("wrong")) {
            answer(screen, what == QStringLiteral("right"));
        } else if (what == QStringLiteral("next")) {
            answer(screen, true);
            click(screen, QStringLiteral("cmdVolgende"));
        } else if (what == QStringLiteral("series")) {
            for (int question = 1; question <= 20; ++question) {
                answer(screen, true);
                if (question < 20)
                    click(screen, QStringLiteral("cmdVolgende"));
            }
        }
        QTRY_VERIFY2(heard(announced), qPrintable(said.join(u'|')));
        // Nothing is said twice over: the same seconds, question or judgement come once.
        QCOMPARE(said.removeDuplicates(), 0);
    }

    // What a sighted pupil reads on a screen, a blind pupil hears, once: the answer as it is built,
    // what closing the settings panel did, a peek with its cost, the open question again after a
    // side trip, the music's new state, the texts of the ladder, the prefix page and the farewell.
    void spokenAsRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("announced"); // one text a line
        QTest::newRow("answer built") << "answer"
                                      << "antwoord: 1\nantwoord: 18\nantwoord: 1\nantwoord leeg";
        QTest::newRow("settings closed")
            << "settings"
            << "Instellingen gesloten: 20 seconden uit, moeilijk. De reeks begint opnieuw.";
        QTest::newRow("settings closed unchanged")
            << "settings unchanged"
            << "Instellingen gesloten, niets veranderd. De reeks begint opnieuw.";
        QTest::newRow("peek") << "peek"
                              << "Naar rechts telkens maal 10, naar links telkens gedeeld door 10. "
                                 "Spieken kost 1 punt.\nNa het spieken is je score 1.";
        QTest::newRow("back from a side trip") << "return"
                                               << "Oefening 1 : \n. Nog 20 seconden. antwoord: 7";
        QTest::newRow("music") << "music"
                               << "muziek uit\nmuziek aan";
        QTest::newRow("ladder opened") << "ladder"
                                       << "De eenheden: km, hm, dam, m, dm, cm, mm.\nm = meter. 1 "
                                          "m = 10 dm.\nBij lengtematen spreken we over een lijn";
        QTest::newRow("ladder's last line") << "ladder bottom"
                                            << "mm = millimeter is de kleinste eenheid.";
        QTest::newRow("prefix page") << "prefix"
                                     << "Maateenheden worden gebruikt bij het meten.\nk = kilo     "
                                        "    >>>   bijv. km - kl - kg";
        QTest::newRow("farewell") << "farewell"
                                  << "Bedankt, Sam. Vond je het de moeite waard ? Fijn zo ! "
                                     "Bedankt voor je moeite en ... tot een volgende keer !";
    }
    void spokenAsRead()
    {
        QFETCH(QString, what);
        QFETCH(QString, announced);
        Ground g;
        said.clear();
        auto check = [&] {
            for (const QString& text : announced.split(u'\n'))
                QTRY_VERIFY2(heard(text), qPrintable(said.join(u'|')));
            // Nothing said twice, no line doubled within a message.
            QCOMPARE(said.removeDuplicates(), 0);
            for (const QString& message : std::as_const(said)) {
                const QString first = message.section(u'.', 0, 0);
                QVERIFY2(first.isEmpty() || message.count(first) == 1, qPrintable(message));
            }
        };
        if (what.startsWith(QStringLiteral("ladder"))) {
            LadderScreen ladder(LadderKinds::of(Quantity::Length), g.services);
            ladder.show();
            QApplication::setActiveWindow(&ladder);
            if (what == QStringLiteral("ladder bottom")) {
                QTRY_VERIFY(heard(QStringLiteral("De eenheden")));
                said.clear();
                for (int step = 0; step < 3; ++step)
                    click(ladder, QStringLiteral("imgO1"));
            }
            check();
            return;
        }
        if (what == QStringLiteral("prefix")) {
            PrefixScreen prefix(g.services);
            prefix.show();
            QApplication::setActiveWindow(&prefix);
            check();
            // The lines are one read-only text in the tab order, for reading them one by one.
            auto* text = child(prefix, QStringLiteral("txtUitleg"));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text);
            QVERIFY(iface && iface->textInterface());
            QVERIFY(iface->state().readOnly);
            QVERIFY(iface->textInterface()
                        ->text(0, iface->textInterface()->characterCount())
                        .contains(QStringLiteral("m = milli       >>>   bijv. mm - ml - mg")));
            QVERIFY(text->focusPolicy() & Qt::TabFocus);
            return;
        }
        if (what == QStringLiteral("farewell")) {
            FarewellScreen farewell(g.folders, g.navigator, QStringLiteral("Sam"));
            farewell.show();
            QApplication::setActiveWindow(&farewell);
            check();
            return;
        }
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.show();
        QApplication::setActiveWindow(&screen);
        if (what == QStringLiteral("music")) {
            g.midi.state = MidiPlayer::PlayState::Playing;
            click(screen, QStringLiteral("imgMuziek"));
            QTRY_VERIFY(heard(QStringLiteral("muziek uit")));
            click(screen, QStringLiteral("imgMuziek"));
            check();
            return;
        }
        click(screen, QStringLiteral("cmdStarten"));
        const ExerciseKind& kind = ExerciseKinds::of(Quantity::Length, Mode::Amount);
        auto digit = [&](const char* d) {
            click(screen,
                QStringLiteral("cmdCijfer_%1").arg(kind.keypad.indexOf(QString::fromLatin1(d))));
        };
        if (what == QStringLiteral("answer")) {
            QTRY_VERIFY(heard(QStringLiteral("Oefening 1")));
            said.clear();
            // Each change once, in its own message; the back step says the answer as it was.
            const QStringList steps = announced.split(u'\n');
            digit("1");
            QTRY_VERIFY(said.contains(steps[0]));
            digit("8");
            QTRY_VERIFY(said.contains(steps[1]));
            // "Where am I" on "Juist ?" reads the answer with the button.
            QCOMPARE(
                QAccessible::queryAccessibleInterface(child(screen, QStringLiteral("cmdControle")))
                    ->text(QAccessible::Description),
                QStringLiteral("antwoord: 18"));
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &screen, Qt::Key_Backspace);
            QTRY_COMPARE(said.count(steps[2]), 2);
            click(screen, QStringLiteral("cmdWissen"));
            QTRY_VERIFY(said.contains(steps[3]));
            said.removeIf(
                [](const QString& m) { return !m.startsWith(QStringLiteral("antwoord")); });
            QCOMPARE(said, steps);
        } else if (what.startsWith(QStringLiteral("settings"))) {
            answer(screen, true);
            click(screen, QStringLiteral("imgInstellen"));
            if (what == QStringLiteral("settings")) {
                child<QCheckBox>(screen, QStringLiteral("chkTijd"))->click();
                child<QRadioButton>(screen, QStringLiteral("opt2"))->click();
            }
            said.clear();
            click(screen, QStringLiteral("cmdInstellen"));
            check();
        } else if (what == QStringLiteral("peek")) {
            answer(screen, true); // score 2
            click(screen, QStringLiteral("cmdVolgende"));
            click(screen, QStringLiteral("imgSpieken"));
            fire(screen.findChild<QTimer*>(QStringLiteral("tmrSpieken")));
            check();
            QVERIFY(!heard(QStringLiteral("Je score is 1.")));
        } else if (what == QStringLiteral("return")) {
            digit("7");
            QTRY_VERIFY(heard(QStringLiteral("antwoord: 7")));
            // The help (or the ladder) takes the keyboard, and gives it back.
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            said.clear();
            QApplication::setActiveWindow(&screen);
            check();
        }
        screen.close();
    }

    // The help's spoken text names the icons as a screen reader names them and says the keys where
    // the visible text says to click; the visible lines stay as they are.
    void helpIsSpokenForTheKeys()
    {
        Ground g;
        HelpWindow help(g.folders, g.navigator, nullptr);
        help.openHelp();
        const QString spoken = child(help, QStringLiteral("picEinde"))->accessibleDescription();
        for (const char* text : { "MUZIEK : aan / uit: de muziek aan of uit.",
                 "TERUG : naar het HOOFDMENU: terug naar het menu.",
                 "(WISSEN) en begin opnieuw.\nMet het toetsenbord: BackSpace",
                 "Met het toetsenbord kan het meteen: Escape of Tab" })
            QVERIFY2(spoken.contains(QString::fromUtf8(text)), text);
        QVERIFY(!spoken.contains(QStringLiteral("Luidspreker")));
        help.close();
    }

    // A screen is a window to a screen reader, under a fixed name while its title scrolls; the
    // peek hint's picture says what it shows.
    void windowsHaveFixedNames()
    {
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Volume, Mode::Unit), g.services);
        LadderScreen ladder(LadderKinds::of(Quantity::Weight), g.services);
        const std::pair<QWidget*, QString> windows[] {
            { &screen, QStringLiteral("Oefenen met inhoud: de maten zoeken") },
            { &ladder, QStringLiteral("De maten van gewicht op een rij") },
        };
        for (const auto& [window, name] : windows) {
            window->show();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::Window);
            const QString title = window->windowTitle();
            if (auto* marquee = window->findChild<QTimer*>(QStringLiteral("tmrTitel"))) {
                for (int tick = 0; tick < 3; ++tick)
                    fire(marquee);
                QVERIFY(window->windowTitle() != title);
            }
            QCOMPARE(iface->text(QAccessible::Name), name);
        }
        auto* peek = child(screen, QStringLiteral("imgOplossing"));
        QCOMPARE(QAccessible::queryAccessibleInterface(peek)->text(QAccessible::Name),
            QStringLiteral("De maten van groot naar klein: kl, hl, dal, l, dl, cl, ml. Naar rechts "
                           "telkens maal 10, naar links telkens gedeeld door 10."));
    }

    void focusRingStandsOut_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("control");
        for (const QSize size : { QSize(1024, 768), QSize(1920, 1080) }) {
            for (const char* name : { "cmdStarten", "imgHelp", "chkTijd" }) {
                QTest::addRow("%s at %dx%d", name, size.width(), size.height())
                    << size << QString::fromLatin1(name);
            }
        }
    }
    void focusRingStandsOut()
    {
        QFETCH(QSize, window);
        QFETCH(QString, control);
        Ground g;
        ExerciseScreen screen(ExerciseKinds::of(Quantity::Length, Mode::Amount), g.services);
        screen.resize(window);
        screen.show();
        QApplication::setActiveWindow(&screen);
        if (control == QStringLiteral("chkTijd"))
            click(screen, QStringLiteral("imgInstellen"));
        auto* w = child(screen, control);
        QVERIFY(w && w->isVisible());
        w->clearFocus();
        const QImage plain = w->grab().toImage();
        w->setFocus();
        QVERIFY(w->hasFocus());
        const QImage ringed = w->grab().toImage();

        // The ring grows with the screen: 3 pixels of the design area, at least 2.
        const int width = FocusRing::width(w);
        QCOMPARE(width, std::max(2, qRound(45 * screen.area()->scale())));
        QVERIFY(width >= 2);
        // Along each edge, the ring's pixels against the control's own face (just inside the
        // ring, unfocused) and against the screen beneath (just outside the control).
        const QImage around
            = w->parentWidget()->grab(w->geometry().adjusted(-2, -2, 2, 2)).toImage();
        const int midX = ringed.width() / 2;
        const int midY = ringed.height() / 2;
        const std::array<QPoint, 4> edges { QPoint(midX, 0), QPoint(midX, ringed.height() - 1),
            QPoint(0, midY), QPoint(ringed.width() - 1, midY) };
        for (const QPoint p : edges) {
            for (int d = 0; d < width; ++d) {
                const QPoint in(p.x() == 0            ? d
                        : p.x() == ringed.width() - 1 ? p.x() - d
                                                      : p.x(),
                    p.y() == 0                         ? d
                        : p.y() == ringed.height() - 1 ? p.y() - d
                                                       : p.y());
                QCOMPARE(ringed.pixelColor(in), FocusRing::outer);
            }
            const QColor face = plain.pixelColor(midX, midY);
            const QColor beneath = around.pixelColor(p.x() == 0 ? 0
                    : p.x() == ringed.width() - 1               ? around.width() - 1
                                                                : p.x() + 2,
                p.y() == 0                         ? 0
                    : p.y() == ringed.height() - 1 ? around.height() - 1
                                                   : p.y() + 2);
            QVERIFY2(contrast(FocusRing::outer, beneath) >= 3.0, qPrintable(beneath.name()));
            QVERIFY2(
                contrast(FocusRing::outer, face) >= 3.0 || contrast(FocusRing::inner, face) >= 3.0,
                qPrintable(face.name()));
        }
        // Without the focus there is no ring.
        QVERIFY(plain != ringed);
        screen.close();
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
