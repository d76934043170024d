#pragma once

#include "DataCheck.h"
#include "Layers.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The set a teacher edits in metrivo-vragen: the fifteen files the program reads from Data (twelve
// question files and three ladder files), each as lines of fields, with where it came from and how
// it was written (encoding, line ends), so that saving gives the teacher's file back in its own
// form. QtCore only; the window shows it.
struct SetFile {
    QString ours; // lengte1a.txt
    QString title; // what a pupil sees: "lengte — de afmetingen zoeken — gemakkelijk"
    const ExerciseKind* kind = nullptr; // null for a ladder file
    int level = 1; // 1 easy ("a"), 2 hard ("b")
    Quantity quantity = Quantity::Length;
    QList<QStringList> rows; // one per line, split at "|"
    QString from; // the file it was read from (empty: none)
    int layer = 0; // index into QuestionSet::layers of the file it was read from
    bool utf8 = true;
    bool bom = false;
    bool crlf = true;
    bool changed = false;

    bool isLadder() const { return kind == nullptr; }
    int columns() const { return isLadder() ? 4 : 3; }
    // The file's text as it is saved: every line ended, in its own encoding (a line that
    // Windows-1252 cannot hold makes the whole file UTF-8, which the program reads as well).
    QByteArray bytes() const;
    // The checker's findings on this file as it is now.
    QList<DataCheck::Problem> check() const;
};

struct QuestionSet {
    QList<Layers::Layer> layers; // lowest first, as read
    QList<SetFile> files; // in the order of DataCheck::workingDataFiles()

    // The fifteen files as the program reads them through these layers.
    static QuestionSet read(const QList<Layers::Layer>& layers);
    bool changed() const;
};

namespace SetFiles {

// The fifteen files with their titles, empty.
QList<SetFile> blank();

// Writes into folder (made when missing) every file of the set that it should hold: a changed
// file, and one that comes from no layer below it (below: the paths in `below`). A file already
// there (in any letter case) is replaced under its own name; each is written whole to a new file
// first (QSaveFile), so a failure leaves the old one as it was. Returns an empty string, or the
// failure in Dutch for the teacher. `written` gets the paths written.
QString save(QuestionSet& set, const QString& folder, const QStringList& below,
    QStringList* written = nullptr);

// All fifteen files into folder, for trying the set: exactly this set, whatever lies below.
QString saveAll(const QuestionSet& set, const QString& folder);

} // namespace SetFiles
