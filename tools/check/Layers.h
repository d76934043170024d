#pragma once

#include "DataCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where an installed METRIVO finds its question and ladder files: the installed set, under it
// nothing else; over it the school's set, this user's set, and a Data folder in the folder the
// program is started from, each layer over the ones before it. A layer holds only the files it
// changes, taken by DataCheck::overlay (letter case, files that are not used). The launcher
// (through metrivo-check --lagen), the checker and the teacher's window all ask this one rule.
namespace Layers {

enum class Kind { Installed, School, User, Here };

struct Layer {
    Kind kind;
    QString path; // the folder, absolute
    QString shown; // how findings name it: "Data" for the start folder's, else the path
};

// /etc/metrivo/Data, or $METRIVO_SCHOOL_DATA when set (for tests).
QString schoolFolder();
// $XDG_DATA_HOME/metrivo/Data; without XDG_DATA_HOME (or with a relative one, which the XDG rules
// tell us to ignore), ~/.local/share/metrivo/Data.
QString userFolder();

// The layers from the lowest (the installed set) to the highest (startFolder/Data). A layer whose
// folder is missing, or is one of the layers below it, is left out; so is the start folder's when
// startFolder is empty (then: the school's and the user's sets over the installed one).
QList<Layer> stack(const QString& installedData, const QString& startFolder);

// What the program reads: for each of DataCheck::workingDataFiles(), the layer it comes from and
// the file there; then each higher layer's files that are not used.
struct Resolved {
    struct File {
        QString ours; // lengte1a.txt
        int layer; // index into layers
        QString path; // the real file, e.g. /home/juf/.local/share/metrivo/Data/Lengte1a.txt
    };
    struct Unused {
        int layer;
        QString name;
        QString why;
    };
    QList<Layer> layers;
    QList<File> files; // in the order of workingDataFiles()
    QList<Unused> unused;

    // The files of a layer, by the teacher's own names, in the order of workingDataFiles().
    QStringList ownNames(int layer) const;
};
Resolved resolve(const QList<Layer>& layers);

// The check of what the program reads: every file where it comes from, named by its own layer
// (the start folder's as Data/..., the others by their full path); Help.txt from the installed
// set; then a waarschuwing for each file of a higher layer that is not used.
QList<DataCheck::Problem> check(const Resolved& resolved, const DataCheck::LineWidth& width);

// The lines that name each layer's files, the highest layer first, then each file used in
// another letter case: "Data: eigen bestanden lengte1a.txt; de andere uit /usr/share/metrivo/Data."
// An empty school or user folder changes nothing and goes unmentioned.
QStringList summary(const Resolved& resolved);

// "onze-naam pad" a line for each file that does not come from the installed set: the launcher lays
// exactly these over the installed files. Our names are plain ASCII; the path is absolute and runs
// to the end of the line (a path with a line break in it is left out, the installed file stays).
QString laidOver(const Resolved& resolved);

} // namespace Layers
