// Where an installed METRIVO finds its question files: the installed set, the school's, the
// user's and the start folder's Data, each over the ones before it.
#include "Layers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTest>

namespace {

const QString installedData = QStringLiteral(METRIVO_DATA_DIR);

QList<Layers::Kind> kinds(const QList<Layers::Layer>& layers)
{
    QList<Layers::Kind> out;
    for (const Layers::Layer& l : layers)
        out << l.kind;
    return out;
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString school() const { return dir_.filePath(QStringLiteral("etc/metrivo/Data")); }
    QString user() const { return dir_.filePath(QStringLiteral("xdg/metrivo/Data")); }
    QString start() const { return dir_.filePath(QStringLiteral("klas 5b")); }
    void put(const QString& folder, const QString& name, const QByteArray& bytes = "x\r\n")
    {
        QDir().mkpath(folder);
        writeFile(QDir(folder).filePath(name), bytes);
    }

private Q_SLOTS:
    void init()
    {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
        qputenv("METRIVO_SCHOOL_DATA", QFile::encodeName(school()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("xdg"))));
        qputenv("HOME", QFile::encodeName(dir_.filePath(QStringLiteral("home"))));
    }

    void folders()
    {
        QCOMPARE(Layers::userFolder(), user());
        // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
        qputenv("XDG_DATA_HOME", "relative");
        QCOMPARE(
            Layers::userFolder(), dir_.filePath(QStringLiteral("home/.local/share/metrivo/Data")));
        qunsetenv("METRIVO_SCHOOL_DATA");
        QCOMPARE(Layers::schoolFolder(), QStringLiteral("/etc/metrivo/Data"));
    }

    // Missing layers are left out, and so is one that is a layer below it (started in the
    // installed folder itself).
    void stackOrder()
    {
        using K = Layers::Kind;
        QCOMPARE(kinds(Layers::stack(installedData, start())), QList<K> { K::Installed });
        QDir().mkpath(school());
        QDir().mkpath(user());
        QDir().mkpath(start() + QStringLiteral("/Data"));
        const QList<Layers::Layer> all = Layers::stack(installedData, start());
        QCOMPARE(kinds(all), (QList<K> { K::Installed, K::School, K::User, K::Here }));
        QCOMPARE(all.last().shown, QStringLiteral("Data"));
        QCOMPARE(all[1].shown, school());
        QCOMPARE(kinds(Layers::stack(installedData, installedData + QStringLiteral("/.."))),
            (QList<K> { K::Installed, K::School, K::User }));
        // Without a start folder: not even a Data folder where the process happens to be.
        const QString was = QDir::currentPath();
        QVERIFY(QDir::setCurrent(start()));
        const QList<Layers::Layer> menu = Layers::stack(installedData, QString());
        QDir::setCurrent(was);
        QCOMPARE(kinds(menu), (QList<K> { K::Installed, K::School, K::User }));
    }

    // Each file from the highest layer that has it, in any letter case; unused files stay with
    // their layer; the launcher gets exactly the files above the installed set.
    void resolveAndCheck()
    {
        put(school(), QStringLiteral("lengte1a.txt"));
        put(school(), QStringLiteral("massa1a.txt"));
        put(school(), QStringLiteral("rooster.txt"));
        put(user(), QStringLiteral("Lengte1a.txt"));
        put(start() + QStringLiteral("/Data"), QStringLiteral("schaal2.txt"));
        const Layers::Resolved r = Layers::resolve(Layers::stack(installedData, start()));
        QMap<QString, QString> from;
        for (const Layers::Resolved::File& f : r.files)
            from[f.ours] = f.path;
        QCOMPARE(r.files.size(), 15);
        QCOMPARE(from[QStringLiteral("lengte1a.txt")], user() + QStringLiteral("/Lengte1a.txt"));
        QCOMPARE(from[QStringLiteral("massa1a.txt")], school() + QStringLiteral("/massa1a.txt"));
        QCOMPARE(
            from[QStringLiteral("schaal2.txt")], start() + QStringLiteral("/Data/schaal2.txt"));
        QCOMPARE(
            from[QStringLiteral("lengte1b.txt")], installedData + QStringLiteral("/lengte1b.txt"));
        QCOMPARE(r.unused.size(), 1);
        QCOMPARE(r.unused[0].name, QStringLiteral("rooster.txt"));
        QCOMPARE(r.layers[r.unused[0].layer].kind, Layers::Kind::School);
        QCOMPARE(Layers::laidOver(r),
            QStringLiteral("lengte1a.txt %1/Lengte1a.txt\nmassa1a.txt %2/massa1a.txt\n"
                           "schaal2.txt %3/Data/schaal2.txt\n")
                .arg(user(), school(), start()));

        // The first lines of metrivo-check: each layer's files, the highest first.
        QCOMPARE(Layers::summary(r),
            (QStringList {
                QStringLiteral("Data: eigen bestanden schaal2.txt; de andere uit %1.").arg(user()),
                QStringLiteral("%1: bestanden van deze gebruiker Lengte1a.txt; de andere uit %2.")
                    .arg(user(), school()),
                QStringLiteral("%1: bestanden van de school massa1a.txt; de andere uit %2.")
                    .arg(school(), installedData),
                QStringLiteral("%1/Lengte1a.txt wordt gebruikt als lengte1a.txt.").arg(user()) }));

        // Findings name the real file: the start folder's as Data/..., the others in full.
        QStringList named;
        for (const DataCheck::Problem& p : Layers::check(r, [](const QString&) { return 0; })) {
            if (!named.contains(p.file))
                named << p.file;
        }
        QCOMPARE(named,
            (QStringList { user() + QStringLiteral("/Lengte1a.txt"),
                school() + QStringLiteral("/massa1a.txt"), QStringLiteral("Data/schaal2.txt"),
                school() + QStringLiteral("/rooster.txt") }));
    }

    // A path with a line break would split the launcher's line: that file is not laid over.
    void lineBreakInAPath()
    {
        const QString odd = dir_.filePath(QStringLiteral("klas\n5b"));
        put(odd + QStringLiteral("/Data"), QStringLiteral("lengte1a.txt"));
        const Layers::Resolved r = Layers::resolve(Layers::stack(installedData, odd));
        QCOMPARE(r.files[0].path, odd + QStringLiteral("/Data/lengte1a.txt"));
        QCOMPARE(Layers::laidOver(r), QString());
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "layers_test.moc"
