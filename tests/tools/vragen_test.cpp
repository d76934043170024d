// The teacher's window, walked as a teacher uses it: open a set, edit lines in the table and see
// the checker's findings, undo, save where the pupils' METRIVO finds it, reopen, and try the set.
#include "TeacherDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// The file writes of this process fail beyond `bytes` while it lives (root too is bound by it).
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one, so the destructor may raise it again
    // without extra rights. The limit holds for the whole process, so the object belongs in the
    // smallest scope that covers the one save under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limits read at construction. This also happens when a failing QVERIFY returns
    // from the test early, so later tests can write their files normally.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_ {};
};

// A translation that marks every word of the teacher's window, as a school's own would change it.
class MarkingTranslator : public QTranslator {
public:
    // Only texts from the three named contexts are marked; a text without guillemets in the window
    // therefore did not pass through tr() in one of them. The plural count is ignored, as the mark
    // does not depend on it.
    QString translate(
        const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "TeacherWindow") == 0 || qstrcmp(context, "SetModel") == 0
            || qstrcmp(context, "SetFile") == 0)
            return QStringLiteral("«") + QString::fromUtf8(source) + QStringLiteral("»");
        // A null string means "not translated here": Qt asks the next translator and in the end
        // shows the source text, so Qt's own dialogs stay as they are.
        return {};
    }
    // A QTranslator that loaded no file counts as empty, and installTranslator() would then report
    // failure and send no LanguageChange event. This one makes its texts itself, so it must say it
    // is not empty.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs every private slot as a test of its own, with init() before each. The tests share
// only home_ and the two environment variables set there; each builds its own TeacherWindow, so
// none depends on what an earlier one saved.
class VragenTest : public QObject {
    Q_OBJECT
private:
    // One temporary folder for the whole run, emptied by init(). Everything "saved for me" lands
    // below it and not in the real user's data.
    QTemporaryDir home_;
    // Where "save for me" is expected to write: the XDG_DATA_HOME that init() sets, plus
    // metrivo/Data. Change the two together.
    QString userData() const { return home_.filePath(QStringLiteral("xdg/metrivo/Data")); }
    // The default pupil's program only exits with a failure; tests that press the try button pass
    // a script of their own. The sound folder is taken as a sibling of the installed data.
    TeacherWindow::Places places(const QString& program = QStringLiteral("/bin/false")) const
    {
        return { installedData, program, installedData + QStringLiteral("/../Geluid") };
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(home_.isValid());
        // removeRecursively() deletes the folder itself too, hence the mkpath() after it.
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        // Set before a test makes its window, and set again for each test because unwritable()
        // points the school variable elsewhere. The school folder is only named here, not created.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("xdg"))));
        qputenv("METRIVO_SCHOOL_DATA", QFile::encodeName(home_.filePath(QStringLiteral("school"))));
    }

    // One teacher's session, step by step; each step is an action and what the teacher then sees.
    void teacherActions()
    {
        TeacherWindow w(places());
        w.show();
        const QByteArray installedFirst = readAll(installedData + QStringLiteral("/lengte1a.txt"));
        // Filled by the check of the first step and read by later steps through the reference
        // capture, so the first step must stay first and this must outlive the list.
        QStringList original;
        struct Step {
            const char* what;
            std::function<void()> act;
            std::function<bool()> sees;
        };
        // The steps build on each other: each starts from the lines, selection and undo stack the
        // one before left behind. Putting a step in between or moving one changes the row numbers
        // and counts that later steps expect.
        const QList<Step> steps {
            { "open the installed set", [&] { press(&w, QStringLiteral("installed")); },
                [&] {
                    original = fields(w, 0);
                    return w.model()->rowCount() == 60
                        && w.model()->current().ours == QStringLiteral("lengte1a.txt")
                        && w.fileList()->count() == 15
                        && w.fileList()->item(0)->text()
                        == QStringLiteral(
                            "lengte — de afmetingen zoeken — gemakkelijk\nvan METRIVO")
                        && finding(w, 0) == QStringLiteral("in orde");
                } },
            { "the finding follows the typing, before Enter",
                [&] {
                    // The editor stays open here, so the finding has to come from the text being
                    // typed and not from the model's stored line. An added 0 makes the answer ten
                    // times too large if it is a whole number.
                    QLineEdit* editor
                        = typeWithoutEnter(w, 0, 1, original[1] + QStringLiteral("0"));
                    QVERIFY(editor);
                    QVERIFY(
                        finding(w, 0).startsWith(QStringLiteral("fout: het antwoord klopt niet")));
                    // Escape drops the typed text. The check of this step relies on it: the line
                    // must equal the original and the undo stack must still be empty.
                    QTest::keyClick(editor, Qt::Key_Escape);
                    editor = typeWithoutEnter(w, 0, 0, QStringLiteral("Hoeveel cm is 3 m?"));
                    QVERIFY(editor);
                    // The pupil's view also follows the typing: the new question appears at once,
                    // while the unit is still the stored mm because only column 0 is being edited.
                    // The blank has no-break spaces on both sides.
                    QCOMPARE(w.model()->index(0, w.model()->pupilColumn()).data().toString(),
                        QStringLiteral("Hoeveel cm is 3 m?  [\u00a0____\u00a0]  mm"));
                    QTest::keyClick(editor, Qt::Key_Escape);
                },
                [&] {
                    return finding(w, 0) == QStringLiteral("in orde") && fields(w, 0) == original
                        && !w.model()->undoStack()->canUndo();
                } },
            { "a wrong answer shows the correction",
                [&] { typeInCell(w, 0, 1, original[1] + QStringLiteral("0")); },
                [&] {
                    // Three places must agree on one wrong answer: the finding's start, the
                    // correction it offers (the original answer), and the error count beside the
                    // file's name.
                    return finding(w, 0).startsWith(QStringLiteral("fout: het antwoord klopt niet"))
                        && finding(w, 0).contains(QStringLiteral("(schrijf %1)").arg(original[1]))
                        && w.fileList()->item(0)->text().contains(QStringLiteral("(1 fout)"));
                } },
            { "the fix clears it", [&] { typeInCell(w, 0, 1, original[1]); },
                [&] { return finding(w, 0) == QStringLiteral("in orde"); } },
            { "an untypable answer", [&] { typeInCell(w, 1, 1, QStringLiteral("24.000")); },
                [&] {
                    // The answer with a point as thousands mark is refused, and the finding offers
                    // the same number without it: 24.000 becomes 24000, which is also what the
                    // line held before.
                    return finding(w, 1).contains(QStringLiteral("heeft een punt"))
                        && finding(w, 1).contains(QStringLiteral("schrijf 24000"));
                } },
            { "undo puts the line back", [&] { press(&w, QStringLiteral("undo")); },
                [&] { return fields(w, 1)[1] == QStringLiteral("24000"); } },
            { "a line added below the current one",
                [&] {
                    // The new line goes below the current one: with row 2 current it becomes row
                    // 3.
                    w.table()->setCurrentIndex(w.model()->index(2, 0));
                    press(&w, QStringLiteral("add"));
                },
                [&] {
                    // The set had 60 lines, so the insertion pushes the old last line to row 60,
                    // the 61st. That line gets the warning about the first 60, while the empty row
                    // 3 is an error of its own.
                    return w.model()->rowCount() == 61 && fields(w, 3) == QStringList(3, QString())
                        && finding(w, 3).contains(QStringLiteral("fout"))
                        && finding(w, 60).contains(QStringLiteral("alleen de eerste 60"));
                } },
            { "typed in",
                [&] {
                    typeInCell(w, 3, 0, QStringLiteral("Hoeveel cm is 3 m?"));
                    typeInCell(w, 3, 1, QStringLiteral("300"));
                    typeInCell(w, 3, 2, QStringLiteral("cm"));
                },
                [&] {
                    return finding(w, 3) == QStringLiteral("in orde")
                        && w.model()->index(3, w.model()->pupilColumn()).data().toString()
                        == QStringLiteral("Hoeveel cm is 3 m?  [\u00a0____\u00a0]  cm");
                } },
            { "the last line removed",
                [&] {
                    // Row 60 is the line pushed past the limit. Removing it leaves 59 original
                    // lines and the typed one, 60 together, and the finding about the whole file
                    // goes away.
                    w.table()->setCurrentIndex(w.model()->index(60, 0));
                    press(&w, QStringLiteral("remove"));
                },
                [&] { return w.model()->rowCount() == 60 && fileFindings(w).isEmpty(); } },
            { "the first line moved down",
                [&] {
                    // Moving row 0 down makes it row 1, so the original first line is looked for
                    // there.
                    w.table()->setCurrentIndex(w.model()->index(0, 0));
                    press(&w, QStringLiteral("down"));
                },
                [&] { return fields(w, 1) == original; } },
            { "undo of the move", [&] { press(&w, QStringLiteral("undo")); },
                [&] { return fields(w, 0) == original && w.model()->current().changed(); } },
            { "saved for me: only the changed file, as UTF-8 with CR LF",
                [&] { QVERIFY(w.saveForMe()); },
                [&] {
                    // The folder listing shows that the unchanged files were not copied along and
                    // that no temporary file was left. The installed file must keep its bytes, and
                    // the star for unsaved work must be gone from the list.
                    const QStringList there = QDir(userData()).entryList(QDir::Files);
                    const QByteArray bytes = readAll(userData() + QStringLiteral("/lengte1a.txt"));
                    return there == QStringList { QStringLiteral("lengte1a.txt") }
                    && bytes.count("\r\n") == 60 && bytes.contains("Hoeveel cm is 3 m?|300|cm\r\n")
                        && readAll(installedData + QStringLiteral("/lengte1a.txt"))
                        == installedFirst
                        && !w.fileList()->item(0)->text().endsWith(u'*');
                } },
        };
        for (const Step& step : steps) {
            step.act();
            // A QVERIFY that fails inside a lambda returns only from that lambda. Without this
            // check the loop would go on and report the failure at some later step.
            QVERIFY2(!QTest::currentTestFailed(), step.what);
            QVERIFY2(step.sees(), step.what);
        }

        // Reopened in a new window: the same lines.
        const QList<QStringList> saved = w.model()->current().rows;
        // A new window opens the set without being told where it is: the saved file comes from the
        // user's folder, the one never changed still from the installed data.
        TeacherWindow again(places());
        QCOMPARE(again.model()->current().rows, saved);
        QCOMPARE(again.model()->set().files[0].from, userData() + QStringLiteral("/lengte1a.txt"));
        QCOMPARE(
            again.model()->set().files[1].from, installedData + QStringLiteral("/lengte1b.txt"));
    }

    // A file keeps its own encoding and line ends; only the line changed differs.
    void keepsTheFilesForm()
    {
        QTemporaryDir klas;
        QDir().mkpath(klas.filePath(QStringLiteral("Data")));
        QByteArray ansi = readAll(installedData + QStringLiteral("/inhoud1a.txt"));
        // Line ends are made LF, unlike the CR LF the program writes for a new file in
        // teacherActions(), so a save that normalises them would show.
        ansi.replace("\r\n", "\n");
        const QByteArray firstLine = ansi.left(ansi.indexOf('\n') + 1);
        // The byte 0xBE alone is not valid UTF-8, so the file must be recognised as Windows-1252.
        // The hex escape ends at the space; a letter from a to f directly after it would be read
        // as part of the number.
        ansi.replace(0, firstLine.size(), "\xbe liter =|75|cl\n"); // ¾ in Windows-1252
        // The capital in the name is deliberate: the file must be matched to inhoud1a.txt and
        // later be saved under the spelling it has here.
        const QString path = writeFile(klas.filePath(QStringLiteral("Data/Inhoud1a.txt")), ansi);
        TeacherWindow w(places());
        w.show();
        w.openFolder(klas.path());
        w.fileList()->setCurrentRow(4);
        QCOMPARE(w.model()->current().ours, QStringLiteral("inhoud1a.txt"));
        QCOMPARE(fields(w, 0),
            (QStringList {
                QStringLiteral("¾ liter ="), QStringLiteral("75"), QStringLiteral("cl") }));
        QVERIFY(!finding(w, 0).contains(QStringLiteral("fout")));
        // One space at the end of the second line's question is the whole edit, so the expected
        // file can be worked out byte by byte below.
        typeInCell(w, 1, 0, fields(w, 1)[0] + QStringLiteral(" "));
        QVERIFY(w.saveToFolder(klas.path()));
        QByteArray expected = ansi;
        // The second line starts after the first LF, and the first bar from there ends its
        // question; a space inserted before that bar is exactly what was typed.
        const qsizetype second = expected.indexOf('\n') + 1;
        expected.insert(expected.indexOf('|', second), ' ');
        QCOMPARE(readAll(path), expected);
        // One name, still with its capital: neither a second file in the program's spelling nor
        // the other files of the set were written.
        QCOMPARE(QDir(klas.filePath(QStringLiteral("Data"))).entryList(QDir::Files),
            QStringList { QStringLiteral("Inhoud1a.txt") });
    }

    // Saving that cannot be done is said plainly, and the file there stays as it was.
    void unwritable()
    {
        QTemporaryDir place;
        // An ordinary file used as if it were a folder: creating Data below it fails for every
        // user, also for root, for whom permission bits would not be enough.
        const QString plain = writeFile(place, QStringLiteral("gewoon-bestand"), "x");
        QDir().mkpath(place.filePath(QStringLiteral("klas/Data")));
        const QByteArray old = "oud\r\n";
        const QString oldFile
            = writeFile(place.filePath(QStringLiteral("klas/Data/lengte1a.txt")), old);
        TeacherWindow w(places());
        // Answers the window's questions from a list and records what was asked, so no dialog
        // waits for a person.
        ScriptedTeacher teacher;
        teacher.attach(w);
        w.show();
        w.openInstalled();
        typeInCell(w, 0, 1, QStringLiteral("7"));

        QVERIFY(!w.saveToFolder(plain + QStringLiteral("/Data")));
        QVERIFY2(w.status()->text().contains(QStringLiteral("kan niet worden gemaakt")),
            qPrintable(w.status()->text()));
        {
            // 64 bytes is far less than a set of some sixty lines, so the write breaks off
            // partway. The block ends the limit before the files are read and checked.
            const FileSizeLimit limit(64); // the new file cannot be written whole
            teacher.answers = { TeacherWindow::Answer::Replace }; // klas has its own lengte1a
            QVERIFY(!w.saveToFolder(place.filePath(QStringLiteral("klas"))));
        }
        // Exactly one question over both attempts: the first save failed before there was anything
        // to replace.
        QCOMPARE(teacher.asked,
            QList<TeacherWindow::Question> { TeacherWindow::Question::ReplaceInFolder });
        QVERIFY2(w.status()->text().contains(QStringLiteral("kon niet worden bewaard"))
                && w.status()->text().contains(
                    QStringLiteral("Het oude bestand is niet veranderd")),
            qPrintable(w.status()->text()));
        // The old bytes and a folder without leftovers show that the failed write never touched
        // the existing file and cleaned up after itself.
        QCOMPARE(readAll(oldFile), old);
        QCOMPARE(QDir(place.filePath(QStringLiteral("klas/Data"))).entryList(QDir::Files),
            QStringList { QStringLiteral("lengte1a.txt") });
        // After a failed save the work must still count as unsaved, or closing the window would
        // lose it without asking.
        QVERIFY(w.model()->current().changed());

        // The school's folder where a teacher cannot write: how an admin puts the set there.
        qputenv("METRIVO_SCHOOL_DATA", QFile::encodeName(plain + QStringLiteral("/Data")));
        QVERIFY(!w.saveForSchool());
        QVERIFY(w.status()->text().contains(QStringLiteral("beheerder")));
        QVERIFY(w.status()->text().contains(QStringLiteral("sudo cp ")));
    }

    // The try button starts the pupil's program in a folder whose Data is exactly this set.
    void triesTheSetAsAPupil()
    {
        QTemporaryDir place;
        const QString got = place.filePath(QStringLiteral("got"));
        // The script writes the list of names first, then copies under a temporary name and
        // renames. Once the file "got" exists, both results are therefore complete. Data is a
        // relative path, so the script also proves in which working folder it was started.
        const QString program = writeFile(place, QStringLiteral("pupil.sh"),
            QStringLiteral("#!/bin/sh\nls Data > '%1.names'\ncp Data/lengte1a.txt '%1.tmp'\n"
                           "mv '%1.tmp' '%1'\n")
                .arg(got)
                .toUtf8());
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TeacherWindow w(places(program));
        w.show();
        w.openInstalled();
        typeInCell(w, 0, 0, QStringLiteral("Hoeveel mm is 1 m?"));
        typeInCell(w, 0, 1, QStringLiteral("1000"));
        QVERIFY(w.tryAsPupil());
        // No arguments are passed: the pupil's program has to find the set through its working
        // folder alone.
        QVERIFY(w.pupil()->arguments().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(got), 20000);
        QCOMPARE(readAll(got), w.model()->current().bytes());
        // ls writes one name per line, so 15 line ends mean all 15 files of the set are there, not
        // only the edited one.
        QCOMPARE(readAll(got + QStringLiteral(".names")).count('\n'), qsizetype(15));
        QVERIFY(readAll(got).startsWith("Hoeveel mm is 1 m?|1000|mm\r\n"));
    }

    // Tab goes through the window in reading order: opening, the files, the table (a single stop:
    // the arrows move within it), the line buttons that can be used, saving.
    void keyboardOrder()
    {
        TeacherWindow w(places());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child(w, QStringLiteral("installed"))->setFocus();
        QStringList order;
        // Stops as soon as a widget gets the focus for the second time, which closes the circle.
        // The bound of 30 ends the loop if Tab keeps reaching new names.
        for (int i = 0; i < 30 && !order.contains(QApplication::focusWidget()->objectName()); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order,
            (QStringList { QStringLiteral("installed"), QStringLiteral("mine"),
                QStringLiteral("school"), QStringLiteral("folder"), QStringLiteral("files"),
                QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("remove"),
                QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("saveForMe"),
                QStringLiteral("saveToFolder"), QStringLiteral("saveForSchool"),
                QStringLiteral("try") }));
        // A screen reader reads the accessible name aloud, so it must exist and must not carry the
        // & that marks the Alt key in the button's text.
        for (auto* b : w.findChildren<QPushButton*>())
            QVERIFY2(!b->accessibleName().isEmpty() && !b->accessibleName().contains(u'&'),
                qPrintable(b->objectName()));
    }

    // What the window shows as usable is what the program asks: a line past the ones a file is
    // read to is marked on every such line, and a line the program would stop at is a fout; when
    // the pupil's program then ends with an error, the window says so.
    void marksWhatTheProgramDoesNotRead()
    {
        QTemporaryDir place;
        // Stands in for a pupil's program that stops on a bad line: a message on stderr and exit
        // code 1. Both must come back in the window's status.
        const QString program = writeFile(place, QStringLiteral("pupil.sh"),
            "#!/bin/sh\necho 'Regel 5 van het bestand is te lang' >&2\nexit 1\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TeacherWindow w(places(program));
        w.show();
        w.openInstalled();
        w.table()->setCurrentIndex(w.model()->index(2, 0));
        press(&w, QStringLiteral("add"));
        press(&w, QStringLiteral("add"));
        QCOMPARE(w.model()->rowCount(), 62);
        // Two lines added to 60 give 62. Rows 60 and 61 are the 61st and 62nd and each gets its
        // own mark; row 59, the 60th, is the last one asked and must not have it.
        for (const int row : { 60, 61 })
            QVERIFY2(finding(w, row).contains(QStringLiteral("wordt niet gevraagd")),
                qPrintable(finding(w, row)));
        QVERIFY(!finding(w, 59).contains(QStringLiteral("wordt niet gevraagd")));

        // A line longer than the program's reader takes.
        QVERIFY(w.model()->setData(w.model()->index(4, 0), QString(70000, u'x'), Qt::EditRole));
        QVERIFY2(finding(w, 4).startsWith(QStringLiteral("fout: de regel is langer dan METRIVO")),
            qPrintable(finding(w, 4).left(200)));

        // Errors in the set do not stop the try: the program is started and the status warns about
        // them first. Only later, when the script has ended, does the exit code appear there.
        QVERIFY(w.tryAsPupil());
        QVERIFY(w.status()->text().contains(QStringLiteral("fouten")));
        QTRY_VERIFY_WITH_TIMEOUT(
            w.status()->text().contains(QStringLiteral("gestopt met een fout (afsluitcode 1)")),
            20000);
        QVERIFY(w.status()->text().contains(QStringLiteral("te lang")));
    }

    // Whole lines through the clipboard, as a teacher does with the keys: a spreadsheet's rows
    // become lines with their fields, a copied line pastes back as the same line, and each is
    // one undo step.
    void pasteCopyAndKeys()
    {
        TeacherWindow w(places());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.openInstalled();
        const QList<QStringList> original = w.model()->current().rows;
        w.table()->setFocus();
        // Pasted lines go in before the current one: with row 1 current they become rows 1 and 2,
        // and the old row 1 moves to row 3.
        w.table()->setCurrentIndex(w.model()->index(1, 0));
        // The second row has a fourth cell, which is joined to the third with a space ("mm extra")
        // so that no text is lost. The line end after the last row must not give an empty third
        // line, hence 62 and not 63.
        QApplication::clipboard()->setText(QStringLiteral(
            "Hoeveel cm is 2 m?\t200\tcm\r\nHoeveel mm is 1 cm?\t10\tmm\textra\r\n"));
        QTest::keyClick(w.table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.model()->rowCount(), 62);
        QCOMPARE(fields(w, 1),
            (QStringList { QStringLiteral("Hoeveel cm is 2 m?"), QStringLiteral("200"),
                QStringLiteral("cm") }));
        QCOMPARE(fields(w, 2),
            (QStringList { QStringLiteral("Hoeveel mm is 1 cm?"), QStringLiteral("10"),
                QStringLiteral("mm extra") }));
        QCOMPARE(fields(w, 3), original[1]);
        QVERIFY(w.status()->text().contains(QStringLiteral("2 regels geplakt")));

        // Copy of a line: tab-separated fields on the clipboard; paste gives the line again.
        w.table()->selectionModel()->setCurrentIndex(
            w.model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(w.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), original[0].join(u'\t') + u'\n');
        QTest::keyClick(w.table(), Qt::Key_D, Qt::ControlModifier); // duplicate
        QCOMPARE(fields(w, 1), original[0]);
        QCOMPARE(w.model()->rowCount(), 63);
        QTest::keyClick(w.table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.model()->rowCount(), 62);
        // The message counts lines from 1, so row 0 is "regel 1".
        QVERIFY2(w.status()->text().startsWith(QStringLiteral("Ongedaan gemaakt: regel 1 dubbel")),
            qPrintable(w.status()->text()));
        // The second undo takes back the whole paste, both lines at once. The stack is then where
        // it was at opening, so the window no longer counts as changed.
        QTest::keyClick(w.table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.model()->current().rows, original);
        QVERIFY(!w.isWindowModified());

        // Cut takes the lines out and onto the clipboard.
        w.table()->selectionModel()->setCurrentIndex(
            w.model()->index(5, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(w.table(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w.model()->rowCount(), 59);
        QCOMPARE(QApplication::clipboard()->text(), original[5].join(u'\t') + u'\n');
        QVERIFY(w.isWindowModified());

        // Find runs through every file; replace-all is one undo step.
        QVERIFY(w.findNext(QStringLiteral("dag")) || w.findNext(QStringLiteral("kg")));
        const int before = w.model()->undoStack()->count();
        // Replacing a word by itself does report matches but must leave no undo step: after this
        // call and the next the stack has grown by one, not two.
        QVERIFY(w.replaceAll(QStringLiteral("Hoeveel"), QStringLiteral("Hoeveel")) > 0);
        QVERIFY(w.replaceAll(QStringLiteral("Hoeveel "), QStringLiteral("Hoe veel ")) > 0);
        QCOMPARE(w.model()->undoStack()->count(), before + 1);
        QVERIFY(w.model()->set().files[0].rows[0][0].startsWith(QStringLiteral("Hoe veel ")));
        w.model()->undoStack()->undo();
        QVERIFY(w.model()->set().files[0].rows[0][0].startsWith(QStringLiteral("Hoeveel ")));
    }

    // The editor's standard keys are on the window's actions, and no two controls or menus of the
    // window share an Alt key.
    void keysAndMnemonics()
    {
        TeacherWindow w(places());
        QList<QKeySequence> keys;
        for (const QAction* a : w.actions())
            keys += a->shortcuts();
        for (const QKeySequence::StandardKey key : { QKeySequence::Save, QKeySequence::Undo,
                 QKeySequence::Redo, QKeySequence::Find, QKeySequence::Copy, QKeySequence::Cut,
                 QKeySequence::Paste, QKeySequence::Print, QKeySequence::HelpContents })
            QVERIFY2(
                keys.contains(QKeySequence(key).isEmpty() ? QKeySequence() : QKeySequence(key)),
                qPrintable(QKeySequence(key).toString()));
        QStringList texts;
        for (const QAbstractButton* b : w.findChildren<QPushButton*>())
            texts << b->text();
        for (const QAction* a : w.menuBar()->actions())
            texts << a->text();
        QStringList letters;
        // Takes the first character after an &, so "Bewaren voo&r mij" gives r. It is lowered
        // below because Alt+R and Alt+r are the same key.
        static const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
        for (const QString& text : texts) {
            const QRegularExpressionMatch m = mnemonic.match(text);
            if (!m.hasMatch())
                continue;
            const QString letter = m.captured(1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters << letter;
        }
        // Keeps the loop above from passing on nothing, as it would if the texts had lost their &
        // marks.
        QVERIFY(letters.size() >= 15);
        // F1 opens the help page, in Dutch.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        auto* help = w.findChild<QWidget*>(QStringLiteral("help"));
        QVERIFY(help && help->isVisible());
        help->close();
    }

    // The set as a PDF for the class folder: every file's lines in it.
    void writesAPdf()
    {
        QTemporaryDir place;
        TeacherWindow w(places());
        w.openInstalled();
        const QString pdf = place.filePath(QStringLiteral("vragen.pdf"));
        QVERIFY(w.writePdf(pdf));
        QVERIFY(readAll(pdf).startsWith("%PDF"));
        QVERIFY(w.status()->text().contains(pdf));
    }

    // The window fits a 1024 × 768 screen, and the file list may be narrowed.
    void fitsSmallScreens()
    {
        TeacherWindow w(places());
        w.show();
        QVERIFY(w.width() <= 1024 && w.height() <= 768);
        w.resize(1000, 700);
        QVERIFY(w.minimumSizeHint().width() <= 1000);
        QVERIFY(w.fileList()->minimumSizeHint().width() < 200);
    }

    // Every word of the window goes through the translation: a school's own wording shows.
    void translated()
    {
        // Declared before the window and installed before it is built, because the texts are
        // fetched during construction. The inner block destroys the window before the translator
        // is taken away.
        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        {
            TeacherWindow w(places());
            QVERIFY2(w.windowTitle().startsWith(QStringLiteral("«METRIVO — vragen maken»")),
                qPrintable(w.windowTitle()));
            QCOMPARE(child<QPushButton>(w, QStringLiteral("saveForMe"))->text(),
                QStringLiteral("«Bewaren voo&r mij»"));
            // The first nine characters, "«Geopend:", are the fixed part; after them the %1 has
            // been replaced by a name and can no longer be compared.
            QVERIFY(w.status()->text().startsWith(QStringLiteral("«Geopend: %1»").left(9)));
            QVERIFY(w.fileList()->item(0)->text().contains(QStringLiteral("«")));
            QVERIFY(w.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString()
                == QStringLiteral("«vraag»"));
        }
        QCoreApplication::removeTranslator(&marking);
    }

    // Closing with unsaved changes asks Bewaren / Niet bewaren / Annuleren, with Bewaren the
    // default: Enter keeps the work.
    void closeQuestionDefaultsToSaving()
    {
        TeacherWindow w(places());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeInCell(w, 0, 0, QStringLiteral("Hoeveel cm is 4 m?"));
        typeInCell(w, 0, 1, QStringLiteral("400"));
        QString defaultText;
        // close() does not return while the question is open, so the answer has to be planned
        // beforehand: the timer fires inside the box's own event loop. If the box is not found,
        // the lambda returns and defaultText stays empty.
        QTimer::singleShot(0, &w, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            defaultText = box->defaultButton()->text();
            QCOMPARE(box->buttons().size(), 3);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // True means the close was accepted, so Enter did not end up on Annuleren; the file read
        // below tells saving from discarding.
        QVERIFY(w.close());
        QCOMPARE(defaultText, QStringLiteral("&Bewaren"));
        QVERIFY(readAll(userData() + QStringLiteral("/lengte1a.txt"))
                    .startsWith("Hoeveel cm is 4 m?|400|"));
    }

private:
    // The findings about the file as a whole, apart from those per line; an empty text means there
    // are none.
    static QString fileFindings(TeacherWindow& w) { return w.model()->fileFindings().join(u'\n'); }
};

// Makes main() with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(VragenTest)
#include "vragen_test.moc"
