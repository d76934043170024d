/*
 * Decides which folder supplies each working data file and reports on the outcome. stack() lists
 * the usable folders from low to high, and resolve() lets each higher one replace the entries of
 * those below. check(), summary() and laidOver() work from that one Resolved, so the findings, the
 * explanation and the list of replaced files agree. Layer numbers are indexes into its layers
 * list, with 0 as the installed set.
 */
#include "Layers.h"

#include "Report.h"

#include <QDir>
#include <QFileInfo>

using DataCheck::Words;

namespace Layers {

QString schoolFolder()
{
    const QString set = qEnvironmentVariable("METRIVO_SCHOOL_DATA");
    return set.isEmpty() ? QStringLiteral("/etc/metrivo/Data") : set;
}

QString userFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/metrivo/Data");
}

QList<Layer> stack(const QString& installedData, const QString& startFolder)
{
    const QList<Layer> wanted {
        { Kind::Installed, installedData, {} },
        { Kind::School, schoolFolder(), {} },
        { Kind::User, userFolder(), {} },
        { Kind::Here, QDir(startFolder).filePath(QStringLiteral("Data")), QStringLiteral("Data") },
    };
    QList<Layer> out;
    QStringList seen;
    for (Layer layer : wanted) {
        const QFileInfo info(layer.path);
        // The canonical path follows symbolic links, so one folder reached by two routes counts
        // once, at its lowest place in the stack.
        const QString real = info.canonicalFilePath();
        // The installed set stays the lowest layer even when it is missing: the check then says so.
        if (layer.kind != Kind::Installed && (!info.isDir() || seen.contains(real)))
            continue;
        // With an empty startFolder the path is a bare relative "Data", which could match a folder
        // in the current directory; this keeps it out.
        if (layer.kind == Kind::Here && startFolder.isEmpty())
            continue;
        seen << real;
        layer.path = info.absoluteFilePath();
        if (layer.shown.isEmpty())
            layer.shown = QDir::toNativeSeparators(layer.path);
        out << layer;
    }
    return out;
}

QStringList Resolved::ownNames(int layer) const
{
    QStringList names;
    // Counts only files that this layer still supplies after resolving: one replaced by a higher
    // layer is no longer listed here.
    for (const File& f : files) {
        if (f.layer == layer)
            names << QFileInfo(f.path).fileName();
    }
    return names;
}

Resolved resolve(const QList<Layer>& layers)
{
    Resolved r;
    r.layers = layers;
    // Every name starts at the installed set, whether or not the file exists there, so the loops
    // below only replace entries and the order stays fixed.
    for (const QString& ours : DataCheck::workingDataFiles())
        r.files.append({ ours, 0, QDir(layers.value(0).path).filePath(ours) });
    // Each higher layer over the ones below; its unused files stay with it.
    for (int i = 1; i < layers.size(); ++i) {
        const DataCheck::Overlay o = DataCheck::overlay(layers[i].path);
        const QDir dir(layers[i].path);
        for (const DataCheck::Overlay::Own& own : o.own) {
            for (Resolved::File& f : r.files) {
                // Layers are walked upwards, so the last write wins: with lengte1a.txt in layers 1
                // and 3, the entry ends at layer 3.
                if (f.ours == own.ours)
                    f = { own.ours, i, dir.filePath(own.theirs) };
            }
        }
        for (const DataCheck::Overlay::Unused& u : o.unused)
            r.unused.append({ i, u.name, u.why });
    }
    return r;
}

namespace {

// How findings name a file of a layer: below the start folder as "Data/name", else in full.
QString shownFile(const Layer& layer, const QString& path)
{
    // Keeps just the file name, so callers may pass a full path or a bare name.
    return QDir::toNativeSeparators(QDir(layer.shown).filePath(QFileInfo(path).fileName()));
}

} // namespace

QList<DataCheck::Problem> check(const Resolved& r, const DataCheck::LineWidth& width)
{
    const Layer installed = r.layers.value(0);
    const QDir base(installed.path);
    QList<DataCheck::Problem> out = DataCheck::checkFiles(
        [&](const QString& name) {
            for (const Resolved::File& f : r.files) {
                if (f.ours == name)
                    return DataCheck::Source { f.path, shownFile(r.layers[f.layer], f.path) };
            }
            // Reached for a name that resolve() does not track, such as Help.txt.
            return DataCheck::Source { base.filePath(name), shownFile(installed, name) };
        },
        width);
    for (const Resolved::Unused& u : r.unused)
        out.append(DataCheck::unusedFile(shownFile(r.layers[u.layer], u.name), u.why));
    return out;
}

QStringList summary(const Resolved& r)
{
    // The nearest layer below that supplies files, named as the source of the rest. A layer
    // without any is skipped and leaves it unchanged: if the school has files and the user none,
    // the line for Data points to the school folder.
    QString lower = r.layers.value(0).shown;
    QStringList lines;
    for (int i = 1; i < r.layers.size(); ++i) {
        const Layer& layer = r.layers[i];
        const QStringList own = r.ownNames(i);
        if (own.isEmpty()) {
            if (layer.kind == Kind::Here)
                lines.prepend(Words::tr("%1: geen eigen bestanden; METRIVO leest %2.")
                                  .arg(layer.shown, lower));
            continue;
        }
        const QString label = layer.kind == Kind::School ? Words::tr("bestanden van de school")
            : layer.kind == Kind::User                   ? Words::tr("bestanden van deze gebruiker")
                                                         : Words::tr("eigen bestanden");
        // Prepending while walking upwards puts the highest layer first; the lines on letter case
        // are appended afterwards and so come last.
        lines.prepend(Words::tr("%1: %2 %3; de andere uit %4.")
                          .arg(layer.shown, label, own.join(QStringLiteral(", ")), lower));
        lower = layer.shown;
    }
    for (const Resolved::File& f : r.files) {
        const QString name = QFileInfo(f.path).fileName();
        if (f.layer > 0 && name != f.ours)
            lines << Words::tr("%1 wordt gebruikt als %2.")
                         .arg(shownFile(r.layers[f.layer], name), f.ours);
    }
    return lines;
}

QString laidOver(const Resolved& r)
{
    QString out;
    for (const Resolved::File& f : r.files) {
        // Each file takes one line of the output, so a line break inside a path would split its
        // entry in two.
        if (f.layer == 0 || f.path.contains(u'\n') || f.path.contains(u'\r'))
            continue;
        out += f.ours + u' ' + QFileInfo(f.path).absoluteFilePath() + u'\n';
    }
    return out;
}

} // namespace Layers
