#include "app/Program.h"
#include "core/Folders.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

// The whole program, run as a child process on a program folder whose Beeld lacks the main menu's
// meisje.gif: the start-up fails inside the intro screen's timer tick. The failure must stop at
// the edge of that handler, be reported once in the error box naming the file, end the program
// with status 1, and no screen's closing step may run.

namespace {

// Child: the real program on the given folders. Reads the error box's text, presses its OK and
// prints what it saw on standard output for the parent.
int runChild(int argc, char** argv, const QString& program, const QString& working)
{
    Application app(argc, argv);
    FixedFolders folders(program, working);

    struct CloseWatch : QObject {
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close && o->inherits("Screen"))
                std::printf("closed %s\n", qPrintable(o->objectName()));
            return false;
        }
    } watch;
    app.installEventFilter(&watch);

    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box %s\n", qPrintable(box->text().replace(u'\n', u' ')));
            std::fflush(stdout);
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    const int status = runProgram(app, folders);
    std::fflush(stdout);
    return status;
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QStringList files = QDir(from).entryList(QDir::Files);
    for (const QString& f : files) {
        if (!QFile::copy(from + u'/' + f, to + u'/' + f))
            return false;
    }
    return true;
}

int runParent(const char* self)
{
    int failures = 0;
    auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "FAIL: %s\n", what);
            ++failures;
        }
    };

    QTemporaryDir program;
    QTemporaryDir working;
    const QString built = QStringLiteral(METRIVO_BUILD_DIR);
    check(copyFolder(built + QStringLiteral("/Beeld"), program.path() + QStringLiteral("/Beeld")),
        "copy Beeld");
    check(QFile::remove(program.path() + QStringLiteral("/Beeld/meisje.gif")), "remove meisje.gif");

    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QString::fromLocal8Bit(self),
        { QStringLiteral("--child"), program.path(), working.path() });
    check(child.waitForFinished(60000), "the program ends by itself");
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    std::fprintf(stderr, "%s", child.readAllStandardError().constData());

    check(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1, "exit status 1");
    check(out.count(QStringLiteral("box ")) == 1, "one error box");
    check(out.contains(QStringLiteral("meisje.gif")), "the message names the file");
    check(out.contains(QStringLiteral("Het programma wordt beëindigd.")), "and says it ends");
    check(!out.contains(QStringLiteral("closed ")), "no screen's closing step ran");
    if (failures)
        std::fprintf(stderr, "child said:\n%s\n", qPrintable(out));
    std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures == 0 ? 0 : 1);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        const QString program = QString::fromLocal8Bit(argv[2]);
        const QString working = QString::fromLocal8Bit(argv[3]);
        int childArgc = 1;
        return runChild(childArgc, argv, program, working);
    }
    return runParent(argv[0]);
}
