#pragma once

#include "QuestionSet.h"

#include <QAbstractTableModel>
#include <QUndoStack>

#include <optional>

// One file of the set as a table: the fields of each line (vraag, antwoord, eenheid; for a ladder
// file its four fields), then what the pupil sees and the line's finding. Every change goes through
// the undo stack, which holds the changes of all fifteen files; the findings are those of the
// checker, recomputed after each change.
class SetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SetModel(QObject* parent = nullptr);

    void setSet(QuestionSet set);
    QuestionSet& set() { return set_; }
    const QuestionSet& set() const { return set_; }
    QUndoStack* undoStack() { return &undo_; }

    // The file shown, an index into set().files.
    int file() const { return file_; }
    void showFile(int file);
    const SetFile& current() const { return set_.files[file_]; }
    int pupilColumn() const { return current().columns(); }
    int findingColumn() const { return current().columns() + 1; }

    // The findings of the file shown that concern it as a whole (line 0) or no line of the table.
    QStringList fileFindings() const;
    // How many fouten and waarschuwingen a file has now.
    std::pair<int, int> counts(int file) const;

    // A cell's text while it is being typed: the line's finding and the pupil's view follow it
    // at once; nothing is changed (and nothing goes on the undo stack) until the edit ends.
    void preview(const QModelIndex& index, const QString& text);
    void endPreview();

    void insertLine(int row);
    void removeLine(int row);
    // Swaps a line with the one below it.
    void moveDown(int row);
    // Whole lines of the file shown, each one step on the undo stack: new lines put in before
    // `row` (each padded or cut to the file's fields), lines taken out, and lines given again
    // below the last of them.
    void insertLines(int row, QList<QStringList> lines, const QString& what);
    void removeLines(QList<int> rows, const QString& what);
    void duplicateLines(QList<int> rows);
    // A file's lines replaced as a whole (reloaded from disk, back to the installed file), one
    // step on the undo stack.
    void replaceFile(int file, const QList<QStringList>& rows, const QString& what);
    // The file was written (or read afresh): what it holds now is what is on disk.
    void markSaved(int file, const QString& path);
    // A field as the program can read it: no "|" (which would split the line), no line breaks,
    // tabs or NUL bytes.
    static QString cleanField(QString text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    // A file's lines changed (by an edit, undo or redo), or it was saved.
    void fileChanged(int file);
    // A change to the lines of a file, done or undone: the first line it touched (0-based).
    void lineChanged(int file, int row);

private:
    friend class SetCommand;
    // Used by the undo commands: puts a file's lines back as given and shows that file.
    void putRows(int file, const QList<QStringList>& rows, int focusRow);
    void push(int file, QList<QStringList> rows, int focusRow, const QString& what);
    void recheck(int file);

    QuestionSet set_;
    int file_ = 0;
    QUndoStack undo_;
    QList<QList<DataCheck::Problem>> findings_; // per file
    std::optional<QList<DataCheck::Problem>> previewFindings_; // of the file shown, while typing
    QModelIndex previewAt_;
    QString previewText_;
};
