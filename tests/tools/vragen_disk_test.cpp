// What the teacher's window leaves on disk: a table of a teacher's actions (with a text editor's
// change, a second window, another layer, undo past a save, close and logout, a USB folder and
// the school's folder) and what must be in the files afterwards; and the window under a real
// file size limit, in a child process of its own.
#include "TeacherDriving.h"

#include <QProcess>
#include <QRegularExpression>

#include <functional>

namespace {

using Answer = TeacherWindow::Answer;
using Asked = TeacherWindow::Question;

// The installed file with its first question and answer replaced: a teacher's own version.
QByteArray withFirstLine(const QString& ours, const QByteArray& line)
{
    // The bytes are kept as they are, so everything after the first line stays equal to the
    // installed file. With no line feed in it, indexOf gives -1, mid starts at 0 and nothing is
    // dropped.
    QByteArray bytes = readAll(installedData + u'/' + ours);
    return line + "\r\n" + bytes.mid(bytes.indexOf('\n') + 1);
}

// Cuts at the first carriage return, so the result compares directly with text that has no line
// ending. It relies on the CRLF endings that the question files use.
QByteArray firstLine(const QString& path)
{
    const QByteArray bytes = readAll(path);
    return bytes.left(bytes.indexOf('\r'));
}

// Counts lines from 1, while the window's rows count from 0: row 1 in typeInCell is lineOf(path,
// 2). Splitting at the line feed leaves the carriage return at the end, which chopped(1) takes
// off, so line n must exist.
QByteArray lineOf(const QString& path, int n)
{
    return readAll(path).split('\n').value(n - 1).chopped(1);
}

} // namespace

// Qt Test calls actionsAndTheDisk_data once to build the table, then init and actionsAndTheDisk
// for each row. The rows share nothing but home_, which init empties, so they can run alone or in
// another order.
class VragenDiskTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir home_;
    // Must stay equal to XDG_DATA_HOME as init sets it, plus metrivo/Data. Otherwise the test
    // would put its files where the window does not look.
    QString userData() const { return home_.filePath(QStringLiteral("xdg/metrivo/Data")); }
    QString mine(const QString& ours) const { return userData() + u'/' + ours; }
    TeacherWindow::Places places() const
    {
        return { installedData, QStringLiteral("/bin/false"), QString() };
    }

private Q_SLOTS:
    void init()
    {
        // When the temporary folder could not be made its path is empty, and QDir takes an empty
        // path as the working directory, which the next line would delete. QVERIFY leaves init
        // before that.
        QVERIFY(home_.isValid());
        QDir(home_.path()).removeRecursively();
        // Makes home_ again along with the user's folder, since removeRecursively took away the
        // folder itself. The school's folder is not made here: the school row expects the window
        // to make it.
        QDir().mkpath(userData());
        // Set before a test function builds a window, so that the real folders of whoever runs the
        // tests stay out of it.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("xdg"))));
        qputenv("METRIVO_SCHOOL_DATA",
            QFile::encodeName(home_.filePath(QStringLiteral("etc/metrivo/Data"))));
    }

    // Each case: the files there before, what the teacher does (answering the window's questions
    // as listed), and what must be on disk afterwards.
    void actionsAndTheDisk_data()
    {
        // Both columns hold code: act works in the open window, onDisk looks at the files once
        // that window is gone. The column names and types must match the QFETCH lines in
        // actionsAndTheDisk.
        QTest::addColumn<std::function<void(TeacherWindow&, ScriptedTeacher&)>>("act");
        QTest::addColumn<std::function<bool()>>("onDisk");
        // This function runs before init, so it only works out paths and writes nothing; init
        // would wipe it. The lambdas run long after it has returned, which is why they capture
        // these values by copy.
        const QString l1a = mine(QStringLiteral("lengte1a.txt"));
        const QString l1b = mine(QStringLiteral("lengte1b.txt"));
        // The same line that actionsAndTheDisk puts at the top of lengte1a before each row. Change
        // one and the other must follow, or the rows that compare with own fail.
        const QByteArray own = "Hoeveel cm is 8 m?|800|cm";
        const QByteArray outside = "Hoeveel cm is 9 m?|900|cm";
        const QString usb = home_.filePath(QStringLiteral("usb"));
        using Act = std::function<void(TeacherWindow&, ScriptedTeacher&)>;
        using Disk = std::function<bool()>;

        QTest::newRow("a text editor's change to an unedited file is read in, not written over")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher&) {
                   writeFile(l1a, withFirstLine(QStringLiteral("lengte1a.txt"), outside));
                   // The window hears of the change only through the event loop, so this waits and
                   // tries again. Joining the row's fields with | gives the form of a line in the
                   // file.
                   QTRY_COMPARE(fields(w, 0).join(u'|').toUtf8(), outside);
                   QVERIFY(w.save());
                   QVERIFY(w.status()->text().startsWith(QStringLiteral("Niets bewaard")));
               })
            << Disk([=, this] { return firstLine(l1a) == outside; });
        QTest::newRow("a change outside while editing: kept, the teacher's version is saved")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher& t) {
                   typeInCell(w, 1, 0, QStringLiteral("Hoeveel cm is 2 m?"));
                   typeInCell(w, 1, 1, QStringLiteral("200"));
                   // Queued before the file changes, because the question comes up while
                   // QTRY_COMPARE below runs the event loop.
                   t.answers = { Answer::Keep };
                   writeFile(l1a, withFirstLine(QStringLiteral("lengte1a.txt"), outside));
                   QTRY_COMPARE(t.asked, QList<Asked> { Asked::ChangedOutside });
                   QVERIFY(w.save());
                   QCOMPARE(t.asked.size(), 1); // not asked twice about the same change
               })
            << Disk([=, this] {
                   // Only the question and the answer were typed, so the unit is still the mm of
                   // the installed line "Hoeveel mm is 24 m ?|24000|mm".
                   return firstLine(l1a) == own && lineOf(l1a, 2) == "Hoeveel cm is 2 m?|200|mm";
               });
        QTest::newRow("changed on disk at saving: reload takes the disk's, undo gives mine back")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher& t) {
                   typeInCell(w, 1, 1, QStringLiteral("1"));
                   // Written after the typing and directly before save, with no event loop in
                   // between. A wait here would let the watcher ask ChangedOutside first, and the
                   // save would not meet the difference itself.
                   writeFile(l1a, withFirstLine(QStringLiteral("lengte1a.txt"), outside));
                   t.answers = { Answer::Reload };
                   QVERIFY(w.save()); // before the watcher's turn: the save's own comparison
                   QCOMPARE(t.asked, QList<Asked> { Asked::ChangedOnDisk });
                   QCOMPARE(fields(w, 0).join(u'|').toUtf8(), outside);
                   QVERIFY(!w.isWindowModified());
                   // The reload is a step on the undo stack, so one undo brings back the typed 1
                   // and makes the window unsaved again.
                   w.model()->undoStack()->undo();
                   QCOMPARE(fields(w, 1)[1], QStringLiteral("1"));
                   QVERIFY(w.isWindowModified());
                   // For the close at the end of actionsAndTheDisk, which asks because of the
                   // undo. Discard leaves the outside version on disk, whose second line is still
                   // the installed one.
                   t.answers = { Answer::Discard };
               })
            << Disk([=, this] {
                   return firstLine(l1a) == outside
                       && lineOf(l1a, 2) == "Hoeveel mm is 24 m ?|24000|mm";
               });
        QTest::newRow("changed on disk at saving: cancel writes nothing") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                typeInCell(w, 1, 1, QStringLiteral("1"));
                writeFile(l1a, withFirstLine(QStringLiteral("lengte1a.txt"), outside));
                t.answers = { Answer::Cancel };
                QVERIFY(!w.save());
                QVERIFY(w.isWindowModified());
                t.answers = { Answer::Discard };
            }) << Disk([=, this] { return firstLine(l1a) == outside; });
        QTest::newRow("a second window on the same set: both edits kept") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher&) {
                TeacherWindow second(places());
                ScriptedTeacher other;
                other.attach(second);
                second.show();
                typeInCell(second, 2, 0, QStringLiteral("Hoeveel dm is 3 m?"));
                typeInCell(second, 2, 1, QStringLiteral("30"));
                typeInCell(second, 2, 2, QStringLiteral("dm"));
                QVERIFY(second.save());
                QTRY_COMPARE(fields(w, 2)[0], QStringLiteral("Hoeveel dm is 3 m?"));
                typeInCell(w, 3, 1, QStringLiteral("2"));
                QVERIFY(w.save());
                QCOMPARE(other.asked.size(), 0);
            }) << Disk([=, this] {
            return lineOf(l1a, 3) == "Hoeveel dm is 3 m?|30|dm" && lineOf(l1a, 4).contains("|2|")
                && firstLine(l1a) == own;
        });
        QTest::newRow("the program's own set over the teacher's file: asked, cancelled")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher& t) {
                   w.openInstalled();
                   typeInCell(w, 2, 1, QStringLiteral("7"));
                   // No answer is queued here, and the save counts that as a cancel: it returns
                   // false and writes nothing.
                   QVERIFY(!w.saveForMe());
                   QCOMPARE(t.asked, QList<Asked> { Asked::ReplaceOtherLayer });
                   t.answers = { Answer::Discard };
               })
            << Disk([=, this] { return firstLine(l1a) == own && !lineOf(l1a, 3).contains("|7|"); });
        QTest::newRow("the program's own set over the teacher's file: replaced on a yes")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher& t) {
                   w.openInstalled();
                   typeInCell(w, 2, 1, QStringLiteral("7"));
                   t.answers = { Answer::Replace };
                   QVERIFY(w.saveForMe());
               })
            << Disk([=, this] { return firstLine(l1a) != own && lineOf(l1a, 3).contains("|7|"); });
        QTest::newRow("only the edited file is written") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher&) {
                // Row 1 of the list is lengte1b. The status and the disk must show that lengte1a,
                // open in the same window, was left alone.
                w.fileList()->setCurrentRow(1);
                typeInCell(w, 0, 1, QStringLiteral("5"));
                QVERIFY(w.save());
                QVERIFY(w.status()->text().contains(QStringLiteral("lengte1b.txt (60 regels)")));
                QVERIFY(!w.status()->text().contains(QStringLiteral("lengte1a")));
            }) << Disk([=, this] {
            return QDir(userData()).entryList(QDir::Files)
                == QStringList { QStringLiteral("lengte1a.txt"), QStringLiteral("lengte1b.txt") }
            && firstLine(l1a) == own && firstLine(l1b).contains("|5|");
        });
        QTest::newRow("undo past a save is unsaved again; closing asks and saves") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                typeInCell(w, 0, 1, QStringLiteral("801"));
                QVERIFY(w.save());
                QVERIFY(!w.isWindowModified());
                // The disk now has 801 and the window 800 again, so the window differs from the
                // last save. Saving at the close puts 800 back, which is why the disk must show
                // own.
                w.model()->undoStack()->undo();
                QVERIFY(w.isWindowModified());
                t.answers = { Answer::Save };
                QVERIFY(w.close());
                QCOMPARE(t.asked, QList<Asked> { Asked::Close });
            }) << Disk([=, this] { return firstLine(l1a) == own; });
        QTest::newRow("Ctrl+S while a cell is still being typed in saves what was typed") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                w.activateWindow();
                // Key shortcuts work only in the active window, so Ctrl+S has to wait for that.
                QVERIFY(QTest::qWaitForWindowActive(&w));
                QLineEdit* editor = typeWithoutEnter(w, 0, 1, QStringLiteral("802"));
                QVERIFY(editor);
                QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
                QVERIFY2(w.status()->text().startsWith(QStringLiteral("Bewaard voor jou")),
                    qPrintable(w.status()->text()));
                QVERIFY(t.asked.isEmpty());
            }) << Disk([=, this] { return firstLine(l1a) == "Hoeveel cm is 8 m?|802|cm"; });
        QTest::newRow("one file back to the program's own, saved as the teacher's file") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                // Going back does not delete the teacher's file: saving writes a copy of the
                // installed one in its place, equal to the last byte.
                w.revertToInstalled();
                QVERIFY(w.isWindowModified());
                QVERIFY(w.save());
                QVERIFY(t.asked.isEmpty());
            }) << Disk([=, this] {
            return readAll(l1a) == readAll(installedData + QStringLiteral("/lengte1a.txt"));
        });
        QTest::newRow("close: cancel keeps the window and writes nothing") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                typeInCell(w, 0, 1, QStringLiteral("801"));
                t.answers = { Answer::Cancel };
                QVERIFY(!w.close());
                QVERIFY(w.isVisible());
                // The window is closed within the row, so actionsAndTheDisk finds it hidden and
                // does not close it again.
                t.answers = { Answer::Discard };
                QVERIFY(w.close());
            }) << Disk([=, this] { return firstLine(l1a) == own; });
        QTest::newRow("logout with no one to ask: a recovery copy, the teacher's file untouched")
            << Act([=, this](TeacherWindow& w, ScriptedTeacher& t) {
                   typeInCell(w, 0, 1, QStringLiteral("801"));
                   // False means that no question may be put. The session can still end, because
                   // the edit is kept in the recovery folder instead of in the teacher's file.
                   QVERIFY(w.endSession(false));
                   QVERIFY(t.asked.isEmpty());
                   QVERIFY(!w.recoveryFolder().isEmpty());
                   QCOMPARE(firstLine(w.recoveryFolder() + QStringLiteral("/lengte1a.txt")),
                       QByteArray("Hoeveel cm is 8 m?|801|cm"));
                   TeacherWindow next(places()); // the next start tells where the copy is
                   QVERIFY2(next.status()->text().contains(QStringLiteral("herstelkopie")),
                       qPrintable(next.status()->text()));
                   t.answers = { Answer::Discard };
               })
            << Disk([=, this] { return firstLine(l1a) == own; });
        QTest::newRow("logout that may ask: the close question, saved") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                typeInCell(w, 0, 1, QStringLiteral("801"));
                t.answers = { Answer::Save };
                QVERIFY(w.endSession(true));
            }) << Disk([=, this] { return firstLine(l1a) == "Hoeveel cm is 8 m?|801|cm"; });
        QTest::newRow("USB folder: the whole set as shown, and nothing else") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                QDir().mkpath(usb + QStringLiteral("/Data"));
                writeFile(usb + QStringLiteral("/Data/lengte1b.txt"), "oud\r\n");
                // Row 4 is inhoud1a, which comes from the installed set. Once edited it belongs on
                // the stick with the teacher's two files; the untouched installed files do not.
                w.fileList()->setCurrentRow(4);
                typeInCell(w, 0, 1, QStringLiteral("70"));
                t.answers = { Answer::Replace }; // the stick's old lengte1b
                QVERIFY(w.saveToFolder(usb));
                QCOMPARE(t.asked, QList<Asked> { Asked::ReplaceInFolder });
                QVERIFY(w.isWindowModified()); // a copy elsewhere: still unsaved here
                t.answers = { Answer::Discard };
            }) << Disk([=, this] {
            const QString data = usb + QStringLiteral("/Data/");
            return QDir(data).entryList(QDir::Files)
                == QStringList { QStringLiteral("inhoud1a.txt"), QStringLiteral("lengte1a.txt"),
                       QStringLiteral("lengte1b.txt") }
            && firstLine(data + QStringLiteral("lengte1a.txt")) == own
                && readAll(data + QStringLiteral("lengte1b.txt"))
                == readAll(installedData + QStringLiteral("/lengte1b.txt"))
                && firstLine(data + QStringLiteral("inhoud1a.txt")).contains("|70|")
                && firstLine(l1a) == own;
        });
        QTest::newRow("school folder: written on the first click, the folder made") << Act(
            [=, this](TeacherWindow& w, ScriptedTeacher& t) {
                QVERIFY(w.saveForSchool());
                QVERIFY2(
                    w.status()->text().startsWith(QStringLiteral("Bewaard voor de hele school")),
                    qPrintable(w.status()->text()));
                QVERIFY(t.asked.isEmpty());
            }) << Disk([=, this] {
            const QString school = home_.filePath(QStringLiteral("etc/metrivo/Data"));
            // lengte1b is not in the list, although the teacher has one: it is byte for byte the
            // installed file.
            return QDir(school).entryList(QDir::Files)
                == QStringList { QStringLiteral("lengte1a.txt") }
            && firstLine(school + QStringLiteral("/lengte1a.txt")) == own;
        });
    }

    void actionsAndTheDisk()
    {
        QFETCH(std::function<void(TeacherWindow&, ScriptedTeacher&)>, act);
        QFETCH(std::function<bool()>, onDisk);
        // Before: the teacher's own lengte1a with a first line of their own.
        writeFile(mine(QStringLiteral("lengte1a.txt")),
            withFirstLine(QStringLiteral("lengte1a.txt"), "Hoeveel cm is 8 m?|800|cm"));
        writeFile(mine(QStringLiteral("lengte1b.txt")),
            readAll(installedData + QStringLiteral("/lengte1b.txt")));
        {
            TeacherWindow w(places());
            ScriptedTeacher teacher;
            teacher.attach(w);
            w.show();
            // Makes sure that the window took the teacher's file and not the installed one, or the
            // rows would start from the wrong text.
            QCOMPARE(w.model()->set().files[0].from, mine(QStringLiteral("lengte1a.txt")));
            act(w, teacher);
            // A failed QVERIFY inside act returns only from the lambda. Without this check the row
            // would carry on after its own failure.
            if (QTest::currentTestFailed())
                return;
            // Some rows have already closed the window. For the others an unsaved edit is thrown
            // away unless the row queued another answer, so the disk shows only what act itself
            // saved.
            if (w.isVisible()) {
                if (teacher.answers.isEmpty())
                    teacher.answers = { Answer::Discard };
                w.close();
            }
        }
        // Runs after the block above has destroyed the window, so anything written while closing
        // counts too.
        QVERIFY(onDisk());
    }

    // Under a real file size limit (ulimit -f, in a child process: the limit binds the whole
    // process) the live check and the save fail as errors: the window lives on, the old file
    // stays, and no temporary folder is left behind.
    void fileSizeLimit()
    {
        // This function runs twice: the test run starts its own program again with this variable
        // set, and that child takes this branch. The return at its end keeps the child from
        // starting a child of its own.
        if (qEnvironmentVariableIsSet("METRIVO_FSIZE_CHILD")) {
            writeFile(mine(QStringLiteral("lengte1a.txt")), "oud\r\n");
            TeacherWindow w(places());
            w.show();
            ScriptedTeacher teacher;
            teacher.attach(w);
            // The teacher's file is only five bytes and would fit under the limit. The installed
            // file does not, so the check and the save both run into it.
            w.openInstalled();
            typeInCell(w, 0, 0, QString(40, u'x')); // the live check copies the whole file
            QVERIFY(finding(w, 0).contains(QStringLiteral("kan het bestand nu niet nakijken"))
                || w.model()->fileFindings().join(u' ').contains(
                    QStringLiteral("kan het bestand nu niet nakijken")));
            // Saving the installed set over the teacher's file asks first, as in the table above.
            // Without this answer the save would stop at the question and never reach the limit.
            teacher.answers = { Answer::Replace };
            QVERIFY(!w.saveForMe());
            QVERIFY2(
                w.status()->text().contains(QStringLiteral("Het oude bestand is niet veranderd")),
                qPrintable(w.status()->text()));
            QCOMPARE(readAll(mine(QStringLiteral("lengte1a.txt"))), QByteArray("oud\r\n"));
            // The edit must still count as unsaved after the failed save, so the teacher can try
            // again.
            QVERIFY(w.model()->current().changed());
            teacher.answers = { Answer::Discard };
            return;
        }
        QTemporaryDir tmp;
        // The shell sets the limit and exec then puts the test program in its place, so the limit
        // and the exit code are the program's own. The path after the -c text becomes $0, and the
        // function name makes Qt Test run only this test.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("METRIVO_FSIZE_CHILD"), QStringLiteral("1"));
        // Gives the child an empty temporary folder, so whatever is left in it afterwards came
        // from the child. The child's own home_ lies there too and goes when it exits.
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // 1 KiB: less than a question file.
        child.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("ulimit -f 1 && exec \"$0\" fileSizeLimit"),
                QCoreApplication::applicationFilePath() });
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // Writing past the limit raises SIGXFSZ, which by default ends the process. A normal exit
        // shows that the child lived through it, and Qt Test's exit code counts the failed tests.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
            output.constData());
        // The exit code is 0 for a skipped test too, so the PASS line is needed to show that the
        // branch above really ran.
        QVERIFY2(output.contains("PASS   : VragenDiskTest::fileSizeLimit()"), output.constData());
        // Hidden entries count as well. The pattern drops names that begin with runtime, the
        // folder Qt makes in the temporary folder when XDG_RUNTIME_DIR is not set.
        QCOMPARE(QDir(tmp.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .filter(QRegularExpression(QStringLiteral("^(?!runtime)"))),
            QStringList());
    }
};

QTEST_MAIN(VragenDiskTest)
#include "vragen_disk_test.moc"
