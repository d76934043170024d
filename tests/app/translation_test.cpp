/*
 * Runs the screens and the file reader under a fake translator that marks every text it is asked
 * for, so a text that went through translation can be told from one that did not. The translator
 * is put in place before each test function and taken out after it. One test builds the screens
 * and compares their captions, titles and link texts with marked source texts; the other does so
 * for the error message of a missing file.
 */
#include "support/ScreenGround.h"
#include "support/TestFiles.h"
#include "support/WidgetDriving.h"

#include "core/TextFile.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseScreen.h"
#include "info/LadderKind.h"
#include "info/LadderScreen.h"
#include "info/PrefixScreen.h"
#include "shell/AboutScreen.h"
#include "shell/FarewellScreen.h"
#include "shell/MenuScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTranslator>
#include <QUrlQuery>

// With a translation loaded, the words of the quantity table, the default name, the tune captions,
// the link texts and the messages of a file that cannot be read are shown translated: each screen
// and reader looks its words up where it makes them.

namespace {

// Translates every text to itself in angle brackets, in every context.
class BracketTranslator final : public QTranslator {
public:
    // A QTranslator that has loaded no file reports itself empty, and installTranslator() then
    // returns false and sends no LanguageChange event.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so "lengte" becomes "<lengte>"
    // wherever it is looked up.
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
};

// Looks for a label first, then for a button; a name that fits neither gives a text carrying that
// name, so no null pointer is followed.
QString text(const QWidget& screen, const QString& name)
{
    if (auto* l = child<QLabel>(screen, name))
        return l->text();
    if (auto* b = child<QAbstractButton>(screen, name))
        return b->text();
    return QStringLiteral("<none: %1>").arg(name);
}

// A "%1" inside the source survives this arg() call and can be filled by a following one.
QString bracketed(const QString& source)
{
    return QStringLiteral("<%1>").arg(source);
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Must come before a screen is built, as the tests read the texts straight after construction.
    // The application does not take ownership.
    void init() { QCoreApplication::installTranslator(&translator_); }
    void cleanup() { QCoreApplication::removeTranslator(&translator_); }

    void screensShowTranslatedWords()
    {
        // Declared first and so destroyed last: the screens below hold on to its services.
        ScreenGround<GroundFiles::Shipped> g;

        MenuScreen menu(g.services);
        QCOMPARE(text(menu, QStringLiteral("cmdOefening1")), bracketed(QStringLiteral("lengte")));
        QCOMPARE(
            text(menu, QStringLiteral("optMuziek_0")), bracketed(QStringLiteral("even dansen ?")));

        const ExerciseKind& exercise = ExerciseKinds::of(Quantity::Length, Mode::Amount);
        ExerciseScreen screen(exercise, g.services);
        QCOMPARE(screen.windowTitle(), bracketed(QStringLiteral("  METRIVO  :  LENGTEMATEN  1")));
        QCOMPARE(text(screen, QStringLiteral("Label1")),
            bracketed(QStringLiteral("Maak het antwoord met de cijferknoppen.")));

        LadderScreen ladder(LadderKinds::of(Quantity::Volume), g.services);
        QCOMPARE(ladder.windowTitle(), bracketed(QStringLiteral("  ZODIVAD : INHOUDSMATEN")));
        // For these labels only the brackets are checked, not the words between them.
        for (const QString& label :
            { QStringLiteral("Label10"), QStringLiteral("Label13"), QStringLiteral("Label14"),
                QStringLiteral("Label18"), QStringLiteral("lblGebruikt") }) {
            const QString shown = text(ladder, label);
            QVERIFY2(shown.startsWith(u'<') && shown.endsWith(u'>'), qPrintable(label));
        }
        QCOMPARE(text(ladder, QStringLiteral("Label11")), bracketed(QStringLiteral("eenheden")));

        PrefixScreen prefix(g.services);
        QCOMPARE(prefix.windowTitle(),
            bracketed(QStringLiteral("  ZODIVAD : IETS MEER UITLEG OVER METEN")));

        AboutScreen about(
            g.navigator, QStringLiteral("a@b.be"), QStringLiteral("https://b.be"), {});
        QCOMPARE(child<QWidget>(about, QStringLiteral("lblMail"))->accessibleDescription(),
            bracketed(QStringLiteral("link")));
        // The subject is percent-encoded in the link; full decoding brings back its spaces and
        // brackets.
        QCOMPARE(QUrlQuery(AboutScreen::mailLink(QStringLiteral("a@b.be")))
                     .queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            bracketed(QStringLiteral("Een bedenking, een vraagje, ... voor ZINDOR.")));

        // An empty name must bring up the default one.
        FarewellScreen farewell(g.folders, g.navigator, QString());
        QCOMPARE(farewell.nameLabel()->text(), bracketed(QStringLiteral("vriendje")));
        QCOMPARE(FarewellScreen::defaultName(), bracketed(QStringLiteral("vriendje")));
    }

    // The message of a file the program cannot read, which the error box shows.
    void fatalMessagesAreTranslated()
    {
        const QString missing = QStringLiteral("/nonexistent/schaal1.txt");
        // bracketed() leaves "%1" in place, so the path lands inside the brackets, as in "<Het
        // bestand "..." is niet gevonden.>".
        QCOMPARE(fatalMessage([&] { return TextFile::readLine(missing, 1); }),
            bracketed(QStringLiteral("Het bestand \"%1\" is niet gevonden."))
                .arg(QDir::toNativeSeparators(missing)));
    }

private:
    BracketTranslator translator_;
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
