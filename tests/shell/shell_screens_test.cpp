#include "support/FakeAudioDevice.h"
#include "support/FakeMidiPlayer.h"
#include "support/PupilPace.h"
#include "support/ScreenGround.h"
#include "support/ShellFakes.h"
#include "support/WidgetDriving.h"

#include "app/AppController.h"
#include "core/FatalError.h"
#include "core/Folders.h"
#include "media/LateAudio.h"
#include "media/MusicHost.h"
#include "shell/AboutScreen.h"
#include "shell/ChooserScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/IntroScreen.h"
#include "shell/MenuScreen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

const QStringList menuPictures { QStringLiteral("balans2.gif"), QStringLiteral("klungel.gif"),
    QStringLiteral("meisje.gif") };

// The shell screens on the test ground, with stand-in pictures in the temporary program folder.
struct Ground : ScreenGround<GroundFiles::Blank> {
    // The Blank ground writes no pictures itself, so they are written here, after the base has
    // made the temporary folder and before a test builds a screen on it.
    explicit Ground(const QStringList& pictures = menuPictures)
    {
        writePictures(program, pictures);
    }
};

// Logs "paint" for every paint event of the intro screen, whichever of its widgets it reaches
// first.
class IntroPaints final : public QObject {
public:
    explicit IntroPaints(QStringList& log)
        : log_(log)
    {
        // Installed on the application, the filter sees the events of every widget, so it can be
        // in place before the intro exists. The log is held by reference and must outlive this
        // object.
        qApp->installEventFilter(this);
    }
    ~IntroPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast gives null for any other receiver, so a paint event is logged only when it is
        // delivered to an IntroScreen itself.
        if (event->type() == QEvent::Paint && qobject_cast<IntroScreen*>(watched))
            log_ << QStringLiteral("paint");
        // False passes the event on; true would swallow it, and the intro would never be painted.
        return false;
    }

private:
    QStringList& log_;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is no test of its own: it
// supplies the rows for the slot of the same name, which runs once per row and takes its values
// with QFETCH.
class ShellScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpAsksTheNameOverTheMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pupilName");
        // One row serves both cases, since either way the controller is handed an empty text,
        // which it replaces by "vriendje".
        QTest::newRow("cancel or empty") << QString() << QStringLiteral("vriendje");
        QTest::newRow("name") << QStringLiteral("Lotte") << QStringLiteral("Lotte");
        // The prompt asks for at most 15 characters, but that is only a request: a longer name
        // comes through uncut.
        QTest::newRow("20 characters kept whole")
            << QStringLiteral("Abcdefghijklmnopqrst") << QStringLiteral("Abcdefghijklmnopqrst");
        // Three blanks are not an empty text, so "vriendje" does not take their place.
        QTest::newRow("blanks only kept") << QStringLiteral("   ") << QStringLiteral("   ");
    }
    void startUpAsksTheNameOverTheMenu()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pupilName);
        Ground g;
        // The answer must be queued before the question comes; FakeDialogs gives an empty text
        // when its queue has run out.
        g.dialogs.answers.push_back(typed);
        AppController app({ g.folders, g.wave, g.music, g.random, g.dialogs, g.pointer,
            [](const QUrl&) {}, [] {} });

        app.start();
        // The controller owns the intro and it is deleted while the test still looks at it. The
        // QPointer turns null at that moment, where a plain pointer would dangle.
        QPointer<IntroScreen> intro = app.intro();
        QVERIFY(intro && intro->isVisible());
        QCOMPARE(intro->showTimer()->interval(), 3000);
        QVERIFY(intro->showTimer()->isSingleShot());
        QVERIFY(!app.menu());

        fire(intro->showTimer());
        QVERIFY(app.menu() && app.menu()->isVisible());
        // Comparing the whole log also proves that the name was asked exactly once and that no
        // other box appeared.
        QCOMPARE(g.dialogs.log,
            QStringList(QStringLiteral("askText|JE NAAM IS ...|Vul even je naam in. (maximum "
                                       "15 tekens a.u.b.)\r\n\r\nGebruik in dit scherm even de "
                                       "knop 'HELP'\r\nvoor iets meer uitleg bij dit "
                                       "programma.")));
        QCOMPARE(app.pupilName(), pupilName);
        // The host's own start and the intro's: track 8, twice each StartMuziek + two switches.
        const QString track8 = g.program.path() + QStringLiteral("/Geluid/cooleys.mid");
        const QString start = QStringLiteral("file ") + track8;
        // Nine calls: the play count, then twice the group file, play, stop, play. In the fake,
        // setting the file already starts playing, so the first play changes nothing, stop halts
        // it and the last play starts it again. That is why the state checked next is Playing.
        QCOMPARE(g.midi.calls,
            QStringList({ QStringLiteral("count 20"), start, QStringLiteral("play"),
                QStringLiteral("stop"), QStringLiteral("play"), start, QStringLiteral("play"),
                QStringLiteral("stop"), QStringLiteral("play") }));
        QCOMPARE(g.midi.playState(), MidiPlayer::PlayState::Playing);
        // The deletion comes through the event loop, so the test waits for it; after that the
        // controller's own intro() must be null too.
        QTRY_VERIFY(!intro);
        QVERIFY(!app.intro());
    }

    void audioOpensOnlyOnceTheIntroIsOnScreen()
    {
        Ground g;
        // The log and the two players are declared before the audio, the paint filter and the
        // controller because those keep references to them; locals are destroyed in reverse order.
        QStringList log;
        FakeMidiPlayer midi;
        FakeWavePlayer wave;
        // The opener is only stored here. It logs "open" and builds the device when audio.open()
        // asks for it.
        LateAudio audio(FakeAudioDevice::opener(wave, midi, log));
        // The host is built on the late player before any device is open, and the controller gets
        // this host instead of the ground's own.
        MusicHost music(audio.midiPlayer(), g.folders);
        IntroPaints paints(log);
        AppController app({ g.folders, audio.wavePlayer(), music, g.random, g.dialogs, g.pointer,
            [](const QUrl&) {}, [] {} });

        int shown = 0;
        app.start([&] {
            ++shown;
            audio.open();
        });
        // start() has returned, yet nothing was painted or opened: both wait for the event loop,
        // which the next line runs until the callback has come.
        QVERIFY(log.isEmpty());
        QTRY_COMPARE(shown, 1);
        // The intro was painted (once or more) before the device opened, and it opened once.
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.last(), QStringLiteral("open"));
        QCOMPARE(log.count(QStringLiteral("open")), 1);
        // With one "open" in the log, all other entries must be paints: a log of paint, paint,
        // open has size 3 and 2 paints.
        QCOMPARE(log.count(QStringLiteral("paint")), log.size() - 1);
        QCOMPARE(midi.calls, QStringList { QStringLiteral("count 20") });

        // Later frames start nothing more.
        app.intro()->repaint();
        // repaint() paints at once; this lets anything that paint may have queued run before the
        // count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(shown, 1);

        // 3000 ms on, the music starts on the opened device as before.
        fire(app.intro()->showTimer());
        QVERIFY(app.menu() && app.menu()->isVisible());
        // Only the first three calls matter here: the play count stays in front of the first
        // track. The start-up test checks the full sequence.
        QCOMPARE(midi.calls.mid(0, 3),
            QStringList({ QStringLiteral("count 20"),
                QStringLiteral("file ") + g.program.path() + QStringLiteral("/Geluid/cooleys.mid"),
                QStringLiteral("play") }));
        QCOMPARE(log.count(QStringLiteral("open")), 1);
    }

    void menuOpensChooserAboutAndFarewell()
    {
        Ground g;
        MenuScreen menu(g.services);
        // The menu stands on the stack, so closing it must not delete it.
        menu.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(menu.windowTitle(), QStringLiteral("  METRIVO"));
        menu.findChild<QPushButton*>(QStringLiteral("cmdOefening3"))->click();
        menu.findChild<QAbstractButton*>(QStringLiteral("imgInfo"))->click();
        menu.findChild<QAbstractButton*>(QStringLiteral("imgSluiten"))->click();
        // The digit is the number of the quantity: cmdOefening3 asks for the chooser of quantity
        // 3, weight.
        QCOMPARE(g.navigator.log,
            QStringList({ QStringLiteral("chooser 3"), QStringLiteral("about"),
                QStringLiteral("farewell") }));
        QCOMPARE(menu.findChild<QAbstractButton*>(QStringLiteral("imgInfo"))->toolTip(),
            QStringLiteral("Over ZINDOR"));
        // The caption scrolls; a hidden window's scrolls unseen and shows where it stands the
        // moment the window is shown.
        fire(menu.captionTimer());
        QCOMPARE(menu.windowTitle(), QStringLiteral("  METRIVO"));
        menu.show();
        QCOMPARE(menu.windowTitle(), QString(29, u' ') + QStringLiteral("  METRIVO "));
        fire(menu.captionTimer());
        // Each step takes one blank from the front and adds one at the end, so the title keeps its
        // length: 29 + 10 characters before, 28 + 11 now.
        QCOMPARE(menu.windowTitle(), QString(28, u' ') + QStringLiteral("  METRIVO  "));
    }

    void menuWithoutItsPictureFails()
    {
        Ground g({ QStringLiteral("balans2.gif"), QStringLiteral("klungel.gif") });
        const QString message = fatalMessage([&] {
            MenuScreen menu(g.services);
            return QStringLiteral("menu built without meisje.gif");
        });
        QVERIFY2(message.contains(QStringLiteral("meisje.gif")), qPrintable(message));
    }

    void chooserOpensTheChosenScreen_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<bool>("findUnit");
        QTest::addColumn<QString>("opened");
        // The expected entry holds the quantity's number and then the mode's: 1 for the
        // preselected opt1, 2 once opt2 is clicked.
        QTest::newRow("lengte, untouched")
            << Quantity::Length << false << QStringLiteral("exercise 1 1");
        QTest::newRow("inhoud, de maten zoeken")
            << Quantity::Volume << true << QStringLiteral("exercise 2 2");
        QTest::newRow("gewicht, de maten zoeken")
            << Quantity::Weight << true << QStringLiteral("exercise 3 2");
    }
    void chooserOpensTheChosenScreen()
    {
        QFETCH(Quantity, quantity);
        QFETCH(bool, findUnit);
        QFETCH(QString, opened);
        FakeNavigator nav;
        // Made with new, unlike the other screens here, because this test lets it delete itself:
        // FakeNavigator closes the chooser when an exercise is asked for, and the QPointer shows
        // that it is gone.
        QPointer<ChooserScreen> chooser = new ChooserScreen(quantity, nav);
        chooser->showChooser();
        QVERIFY(chooser->findChild<QRadioButton*>(QStringLiteral("opt1"))->isChecked());
        if (findUnit)
            chooser->findChild<QRadioButton*>(QStringLiteral("opt2"))->click();
        chooser->findChild<QPushButton*>(QStringLiteral("cmdEinde"))->click();
        QCOMPARE(nav.log, QStringList(opened));
        QTRY_VERIFY(!chooser);
    }

    void farewellThanksByNameAndEnds_data()
    {
        QTest::addColumn<QString>("pupilName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name") << QStringLiteral("Lotte") << QStringLiteral("Lotte");
        QTest::newRow("empty") << QString() << QStringLiteral("vriendje");
        QTest::newRow("markup shown as typed")
            << QStringLiteral("<u>Jan</u>") << QStringLiteral("<u>Jan</u>");
    }
    void farewellThanksByNameAndEnds()
    {
        QFETCH(QString, pupilName);
        QFETCH(QString, shown);
        Ground g;
        FarewellScreen farewell(g.folders, g.navigator, pupilName);
        farewell.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(farewell.nameLabel()->text(), shown);
        // text() returns the typed string whatever the format, so this check is what proves that
        // "<u>Jan</u>" is not drawn as underlined text.
        QCOMPARE(farewell.nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(farewell.showTimer()->interval(), 3500);
        fire(farewell.showTimer());
        QCOMPARE(g.navigator.log, QStringList { QStringLiteral("end") });
        // A repeating timer left running would ask for the end of the program again every 3500 ms.
        QVERIFY(!farewell.showTimer()->isActive());
    }

    // The runs of blanks in the closing words put each phrase on a line of its own, at the
    // design size and scaled, and the four lines fit the label.
    void farewellPhrasesStandOnTheirOwnLines_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("design size") << QSize(800, 560);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void farewellPhrasesStandOnTheirOwnLines()
    {
        QFETCH(QSize, window);
        Ground g;
        FarewellScreen farewell(g.folders, g.navigator, QStringLiteral("Lotte"));
        farewell.setAttribute(Qt::WA_DeleteOnClose, false);
        farewell.resize(window);
        farewell.show();
        QStringList phrases;
        // Trimming takes off the blanks that push the phrases apart. A phrase broken over two
        // lines, or two sharing one, would still change the list.
        for (const QString& line : farewell.farewellLines())
            phrases << line.trimmed();
        QCOMPARE(phrases,
            QStringList({ QStringLiteral("Vond je het de moeite waard ?"),
                QStringLiteral("Fijn zo !"), QStringLiteral("Bedankt voor je moeite en ..."),
                QStringLiteral("tot een volgende keer !") }));
        auto* label1 = farewell.findChild<QLabel*>(QStringLiteral("Label1"));
        // Line spacing is taken from the label's own font at this window size: at 20 pixels a
        // line, the label must be at least 80 high.
        QVERIFY(4 * QFontMetrics(label1->font()).lineSpacing() <= label1->height());
    }

    // Only what is meant bold is bold: the exercise buttons of the menu and the chooser's button
    // are plain.
    void menuButtonsArePlain()
    {
        Ground g;
        MenuScreen menu(g.services);
        menu.setAttribute(Qt::WA_DeleteOnClose, false);
        for (const char* name : { "cmdOefening1", "cmdOefening2", "cmdOefening3" }) {
            const QFont f = menu.findChild<QPushButton*>(QString::fromLatin1(name))->font();
            QVERIFY2(!f.bold(), name);
            // family() gives the family asked for, not the one the system found, so this holds on
            // a machine without Arial too.
            QCOMPARE(f.family(), QStringLiteral("Arial"));
        }
        FakeNavigator nav;
        ChooserScreen chooser(Quantity::Length, nav);
        chooser.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!chooser.findChild<QPushButton*>(QStringLiteral("cmdEinde"))->font().bold());
    }

    void aboutLinksAndAgreement()
    {
        QList<QUrl> opened;
        FakeNavigator navigator;
        // The last argument receives the URLs to open; collecting them keeps the test from
        // starting a mail program or browser.
        AboutScreen about(navigator, QStringLiteral("juf@example.org"),
            QStringLiteral("http://www.example.org"),
            [&opened](const QUrl& url) { opened << url; });
        // Needed here above all: the fake's backToMenu() closes the screen, and this one is a
        // local variable.
        about.setAttribute(Qt::WA_DeleteOnClose, false);
        about.showMaximizedScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* mail = about.findChild<QLabel*>(QStringLiteral("lblMail"));
        QCOMPARE(mail->text(), QStringLiteral("juf@example.org"));
        QTest::mouseClick(mail, Qt::LeftButton);
        // A second click must open the link again, with the same URL as the first.
        QTest::mouseClick(mail, Qt::LeftButton);
        QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("lblURL")), Qt::LeftButton);
        QCOMPARE(opened.size(), 3);
        // The encoded form shows that blanks in the subject go out as %20 while commas and dots
        // stay as they are; the decoded query below reads the same subject back.
        QCOMPARE(opened[0].toString(QUrl::FullyEncoded),
            QStringLiteral("mailto:juf@example.org?subject=Een%20bedenking,%20een%20vraagje,"
                           "%20...%20voor%20ZINDOR."));
        QCOMPARE(opened[0].query(QUrl::FullyDecoded),
            QStringLiteral("subject=Een bedenking, een vraagje, ... voor ZINDOR."));
        QCOMPARE(opened[1], opened[0]);
        // The address was given without a closing slash; the URL that is opened has the path "/".
        QCOMPARE(opened[2].toString(), QStringLiteral("http://www.example.org/"));

        const auto* agreement = about.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        QVERIFY(agreement->isReadOnly());
        // The quantities named as the rows hold them.
        QVERIFY(agreement->toPlainText().contains(
            QStringLiteral("Je oefent ermee de maten van lengte, inhoud en gewicht.\n")));
        // Qt answers a mnemonic such as Alt+A only in the active window, so the key must wait
        // until the window is active.
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_A, Qt::AltModifier);
        // A mnemonic presses its button the way a click does, after a short press animation.
        QTRY_COMPARE(navigator.log, QStringList { QStringLiteral("menu") });
    }
};

// Makes the QApplication that widgets need and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ShellScreensTest)
#include "shell_screens_test.moc"
