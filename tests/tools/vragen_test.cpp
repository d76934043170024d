// The teacher's window, walked as a teacher uses it: open a set, edit lines in the table and see
// the checker's findings, undo, save where the pupils' METRIVO finds it, reopen, and try the set.
#include "TeacherWindow.h"
#include "support/TestFiles.h"
#include "support/WidgetDriving.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

const QString installedData = QStringLiteral(METRIVO_DATA_DIR);

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types into a cell of the table as a teacher does: the cell chosen, its editor opened, the old
// text replaced; the editor, still open, or null.
QLineEdit* typeWithoutEnter(TeacherWindow& w, int row, int column, const QString& text)
{
    QTableView* table = w.table();
    const QModelIndex index = w.model()->index(row, column);
    table->setCurrentIndex(index);
    table->edit(index);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            editor = e;
    }
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

// The same, then Enter.
void typeInCell(TeacherWindow& w, int row, int column, const QString& text)
{
    QLineEdit* editor = typeWithoutEnter(w, row, column, text);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    const QModelIndex index = w.model()->index(row, column);
    QTRY_COMPARE(index.data().toString(), text); // the editor commits on the next turn of the loop
}

QString finding(TeacherWindow& w, int row)
{
    return w.model()->index(row, w.model()->findingColumn()).data().toString();
}

QStringList fields(TeacherWindow& w, int row)
{
    return w.model()->current().rows.value(row);
}

// The file writes of this process fail beyond `bytes` while it lives (root too is bound by it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_ {};
};

} // namespace

class VragenTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir home_;
    QString userData() const { return home_.filePath(QStringLiteral("xdg/metrivo/Data")); }
    TeacherWindow::Places places(const QString& program = QStringLiteral("/bin/false")) const
    {
        return { installedData, program, installedData + QStringLiteral("/../Geluid") };
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(home_.isValid());
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("xdg"))));
        qputenv("METRIVO_SCHOOL_DATA", QFile::encodeName(home_.filePath(QStringLiteral("school"))));
    }

    // One teacher's session, step by step; each step is an action and what the teacher then sees.
    void teacherActions()
    {
        TeacherWindow w(places());
        w.show();
        const QByteArray installedFirst = readAll(installedData + QStringLiteral("/lengte1a.txt"));
        QStringList original;
        struct Step {
            const char* what;
            std::function<void()> act;
            std::function<bool()> sees;
        };
        const QList<Step> steps {
            { "open the installed set", [&] { press(&w, QStringLiteral("installed")); },
                [&] {
                    original = fields(w, 0);
                    return w.model()->rowCount() == 60
                        && w.model()->current().ours == QStringLiteral("lengte1a.txt")
                        && w.fileList()->count() == 15
                        && w.fileList()->item(0)->text()
                        == QStringLiteral("lengte — de afmetingen zoeken — gemakkelijk")
                        && finding(w, 0) == QStringLiteral("in orde");
                } },
            { "the finding follows the typing, before Enter",
                [&] {
                    QLineEdit* editor
                        = typeWithoutEnter(w, 0, 1, original[1] + QStringLiteral("0"));
                    QVERIFY(editor);
                    QVERIFY(
                        finding(w, 0).startsWith(QStringLiteral("fout: het antwoord klopt niet")));
                    QTest::keyClick(editor, Qt::Key_Escape);
                    editor = typeWithoutEnter(w, 0, 0, QStringLiteral("Hoeveel cm is 3 m?"));
                    QVERIFY(editor);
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
                    return finding(w, 0).startsWith(QStringLiteral("fout: het antwoord klopt niet"))
                        && finding(w, 0).contains(QStringLiteral("(schrijf %1)").arg(original[1]))
                        && w.fileList()->item(0)->text().contains(QStringLiteral("(1 fout)"));
                } },
            { "the fix clears it", [&] { typeInCell(w, 0, 1, original[1]); },
                [&] { return finding(w, 0) == QStringLiteral("in orde"); } },
            { "an untypable answer", [&] { typeInCell(w, 1, 1, QStringLiteral("24.000")); },
                [&] {
                    return finding(w, 1).contains(QStringLiteral("heeft een punt"))
                        && finding(w, 1).contains(QStringLiteral("schrijf 24000"));
                } },
            { "undo puts the line back", [&] { press(&w, QStringLiteral("undo")); },
                [&] { return fields(w, 1)[1] == QStringLiteral("24000"); } },
            { "a line added below the current one",
                [&] {
                    w.table()->setCurrentIndex(w.model()->index(2, 0));
                    press(&w, QStringLiteral("add"));
                },
                [&] {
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
                    w.table()->setCurrentIndex(w.model()->index(60, 0));
                    press(&w, QStringLiteral("remove"));
                },
                [&] { return w.model()->rowCount() == 60 && fileFindings(w).isEmpty(); } },
            { "the first line moved down",
                [&] {
                    w.table()->setCurrentIndex(w.model()->index(0, 0));
                    press(&w, QStringLiteral("down"));
                },
                [&] { return fields(w, 1) == original; } },
            { "undo of the move", [&] { press(&w, QStringLiteral("undo")); },
                [&] { return fields(w, 0) == original && w.model()->current().changed; } },
            { "saved for me: only the changed file, as UTF-8 with CR LF",
                [&] { QVERIFY(w.saveForMe()); },
                [&] {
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
            QVERIFY2(!QTest::currentTestFailed(), step.what);
            QVERIFY2(step.sees(), step.what);
        }

        // Reopened in a new window: the same lines.
        const QList<QStringList> saved = w.model()->current().rows;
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
        ansi.replace("\r\n", "\n");
        const QByteArray firstLine = ansi.left(ansi.indexOf('\n') + 1);
        ansi.replace(0, firstLine.size(), "\xbe liter =|75|cl\n"); // ¾ in Windows-1252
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
        typeInCell(w, 1, 0, fields(w, 1)[0] + QStringLiteral(" "));
        QVERIFY(w.saveToFolder(klas.path()));
        QByteArray expected = ansi;
        const qsizetype second = expected.indexOf('\n') + 1;
        expected.insert(expected.indexOf('|', second), ' ');
        QCOMPARE(readAll(path), expected);
        QCOMPARE(QDir(klas.filePath(QStringLiteral("Data"))).entryList(QDir::Files),
            QStringList { QStringLiteral("Inhoud1a.txt") });
    }

    // Saving that cannot be done is said plainly, and the file there stays as it was.
    void unwritable()
    {
        QTemporaryDir place;
        const QString plain = writeFile(place, QStringLiteral("gewoon-bestand"), "x");
        QDir().mkpath(place.filePath(QStringLiteral("klas/Data")));
        const QByteArray old = "oud\r\n";
        const QString oldFile
            = writeFile(place.filePath(QStringLiteral("klas/Data/lengte1a.txt")), old);
        TeacherWindow w(places());
        w.show();
        w.openInstalled();
        typeInCell(w, 0, 1, QStringLiteral("7"));

        QVERIFY(!w.saveToFolder(plain + QStringLiteral("/Data")));
        QVERIFY2(w.status()->text().contains(QStringLiteral("kan niet worden gemaakt")),
            qPrintable(w.status()->text()));
        {
            const FileSizeLimit limit(64); // the new file cannot be written whole
            QVERIFY(!w.saveToFolder(place.filePath(QStringLiteral("klas"))));
        }
        QVERIFY2(w.status()->text().contains(QStringLiteral("kon niet worden bewaard"))
                && w.status()->text().contains(
                    QStringLiteral("Het oude bestand is niet veranderd")),
            qPrintable(w.status()->text()));
        QCOMPARE(readAll(oldFile), old);
        QCOMPARE(QDir(place.filePath(QStringLiteral("klas/Data"))).entryList(QDir::Files),
            QStringList { QStringLiteral("lengte1a.txt") });
        QVERIFY(w.model()->current().changed);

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
        QVERIFY(w.pupil()->arguments().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(got), 20000);
        QCOMPARE(readAll(got), w.model()->current().bytes());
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
        for (auto* b : w.findChildren<QPushButton*>())
            QVERIFY2(!b->accessibleName().isEmpty() && !b->accessibleName().contains(u'&'),
                qPrintable(b->objectName()));
    }

private:
    static QString fileFindings(TeacherWindow& w) { return w.model()->fileFindings().join(u'\n'); }
};

QTEST_MAIN(VragenTest)
#include "vragen_test.moc"
