#pragma once

#include "DataCheck.h"
#include "Layers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What a file on disk was when this window read or wrote it: a later save compares the disk with
// it, so that a change made meanwhile by a text editor or a second window is never written over
// without a question.
struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash; // SHA-256 of the bytes

    static DiskStamp of(const QString& path);
    // Same size, time and content: nothing changed on disk.
    bool operator==(const DiskStamp& other) const = default;
};

// The set a teacher edits in metrivo-vragen: the fifteen files the program reads from Data (twelve
// question files and three ladder files), each as lines of fields, with where it came from and how
// it was written (encoding, line ends), so that saving gives the teacher's file back in its own
// form. QtCore only; the window shows it.
struct SetFile {
    Q_DECLARE_TR_FUNCTIONS(SetFile)

public:
    QString ours; // lengte1a.txt
    QString title; // what a pupil sees: "lengte — de afmetingen zoeken — gemakkelijk"
    const ExerciseKind* kind = nullptr; // null for a ladder file
    Level level = Level::Easy; // easy: file "a", hard: file "b"
    Quantity quantity = Quantity::Length;
    QList<QStringList> rows; // one per line, split at "|"
    QList<QStringList> savedRows; // the lines as last read from or written to `from`
    QString from; // the file it was read from or last written to (empty: none)
    int layer = -1; // index into QuestionSet::layers of `from` (-1: none, or not one of them)
    DiskStamp stamp; // `from` as read or written
    bool utf8 = true;
    bool bom = false;
    bool crlf = true;

    bool isLadder() const { return kind == nullptr; }
    int columns() const { return isLadder() ? 4 : 3; }
    // Edited in this window and not saved where it came from (an undo past a save counts too).
    bool changed() const { return rows != savedRows; }
    // How many lines the program reads of this file: 60 of a question file, 7 of a ladder file.
    int linesRead() const;
    // The file's text as it is saved: every line ended, in its own encoding (a line that
    // Windows-1252 cannot hold makes the whole file UTF-8, which the program reads as well).
    QByteArray bytes() const;
    // The checker's findings on this file as it is now, and the window's own: each line the
    // program does not read, and each it would stop at.
    QList<DataCheck::Problem> check() const;
    // Reads the lines, encoding and stamp of `path` into this file; false when it cannot be read.
    bool load(const QString& path);
};

struct QuestionSet {
    QList<Layers::Layer> layers; // lowest first, as read
    QList<SetFile> files; // in the order of DataCheck::workingDataFiles()

    // The fifteen files as the program reads them through these layers.
    static QuestionSet read(const QList<Layers::Layer>& layers);
    bool changed() const;
};

namespace SetFiles {

// The fifteen files with their titles, empty, from the quantity rows.
QList<SetFile> blank();

// Where a file of ours lies in a folder: the name there in any letter case (Lengte1a.txt), else
// our own name.
QString pathIn(const QString& folder, const QString& ours);

// Writes bytes whole to a new file first (QSaveFile, unbuffered so that a short write shows),
// then puts it in the old one's place; a failure leaves the old file as it was. Empty, or the
// failure for the teacher.
QString writeFile(const QString& path, const QByteArray& bytes);

// All fifteen files into folder, for trying the set: exactly this set, whatever lies below.
QString saveAll(const QuestionSet& set, const QString& folder);

// The lines of the installed file of ours (empty when it cannot be read).
QList<QStringList> installedRows(const QString& installedData, const SetFile& file);

} // namespace SetFiles
