/*
 * Shows one question file of the loaded set as an editable table and turns each edit into an
 * undoable step. An edit copies the lines, changes the copy and hands it to push(), whose command
 * calls putRows() at once; undo goes through that same function with the earlier lines, so lines,
 * findings and signals stay in step. Rows and columns belong to the file shown, which is why
 * putRows() switches to the command's file before it touches a line. Loading a set and marking a
 * file saved go around the undo stack. While a cell is typed in, trial findings stand beside the
 * real ones and data() prefers them.
 */
#include "SetModel.h"

#include <QBrush>
#include <QColor>
#include <QUndoCommand>

// One change of one file: the lines before and after. Small files (60 lines), so whole copies keep
// every change the same simple thing.
class SetCommand : public QUndoCommand {
public:
    // before_ is copied from the model here, so a command must be made while the old lines are
    // still in place.
    SetCommand(
        SetModel* model, int file, QList<QStringList> after, int focusRow, const QString& text)
        : QUndoCommand(text)
        , model_(model)
        , file_(file)
        , focusRow_(focusRow)
        , before_(model->set_.files[file].rows)
        , after_(std::move(after))
    {
    }
    void redo() override { model_->putRows(file_, after_, focusRow_); }
    void undo() override { model_->putRows(file_, before_, focusRow_); }

private:
    // Not owned: the stack that holds this command is itself a member of the model.
    SetModel* model_;
    int file_;
    // Sent with undo and redo alike. It can lie one past the end: removing the last of 10 lines
    // gives 9, the new line count.
    int focusRow_;
    QList<QStringList> before_;
    QList<QStringList> after_;
};

SetModel::SetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void SetModel::setSet(QuestionSet set)
{
    beginResetModel();
    set_ = std::move(set);
    file_ = 0;
    // The old commands hold file indexes and lines of the set that is going, so none may stay.
    undo_.clear();
    findings_.clear();
    for (const SetFile& f : set_.files)
        findings_ << f.check();
    endResetModel();
    // Sent after the reset, when the lines and findings of the new set can both be read.
    for (int i = 0; i < set_.files.size(); ++i)
        Q_EMIT fileChanged(i);
}

void SetModel::showFile(int file)
{
    if (file == file_ || file < 0 || file >= set_.files.size())
        return;
    // Another file can differ in rows and in columns (3 or 4 fields, plus 2), hence a full reset.
    // The preview belongs to the file being left and goes with it.
    beginResetModel();
    file_ = file;
    previewFindings_.reset();
    previewAt_ = {};
    endResetModel();
}

void SetModel::putRows(int file, const QList<QStringList>& rows, int focusRow)
{
    showFile(file);
    // Only another number of lines needs a reset; otherwise dataChanged is enough, and a view
    // keeps its current cell and selection.
    const bool sameCount = rows.size() == set_.files[file].rows.size();
    if (!sameCount)
        beginResetModel();
    set_.files[file].rows = rows;
    // Before the signals, so that whoever listens reads findings that fit the new lines.
    recheck(file);
    if (!sameCount)
        endResetModel();
    else if (!rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT fileChanged(file);
    Q_EMIT lineChanged(file, focusRow);
}

void SetModel::push(int file, QList<QStringList> rows, int focusRow, const QString& what)
{
    // The stack takes ownership and runs redo() at once: when push() returns, the model already
    // holds the new lines.
    undo_.push(new SetCommand(this, file, std::move(rows), focusRow, what));
}

void SetModel::insertLines(int row, QList<QStringList> lines, const QString& what)
{
    if (lines.isEmpty())
        return;
    QList<QStringList> rows = current().rows;
    // A row equal to the line count is allowed and appends.
    row = std::clamp(row, 0, static_cast<int>(rows.size()));
    for (QStringList& line : lines) {
        while (line.size() < current().columns())
            line << QString();
        // With three columns, a, b, c, d, e first becomes a, b, c, "d e" and then a, b, "c d e":
        // no text is lost.
        while (line.size() > current().columns()) { // the rest of the line, in its last field
            const QString rest = line.takeLast();
            line.last() += u' ' + rest;
        }
        for (QString& field : line)
            field = cleanField(field);
    }
    for (int i = 0; i < lines.size(); ++i)
        rows.insert(row + i, lines[i]);
    push(file_, rows, row, what);
}

void SetModel::removeLines(QList<int> lines, const QString& what)
{
    QList<QStringList> rows = current().rows;
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    int removed = 0;
    for (const int line : lines) {
        if (line - removed >= 0 && line - removed < rows.size())
            rows.removeAt(line - removed++);
    }
    if (removed > 0)
        push(file_, rows, lines.first(), what);
}

void SetModel::duplicateLines(QList<int> lines)
{
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    QList<QStringList> copies;
    for (const int line : lines) {
        if (line >= 0 && line < current().rows.size())
            copies << current().rows[line];
    }
    if (!copies.isEmpty())
        insertLines(lines.last() + 1, copies,
            copies.size() == 1 ? tr("regel %1 dubbel").arg(lines.last() + 1)
                               : tr("%1 regels dubbel").arg(copies.size()));
}

void SetModel::replaceFile(int file, const QList<QStringList>& rows, const QString& what)
{
    if (set_.files[file].rows != rows)
        push(file, rows, 0, what);
}

void SetModel::markSaved(int file, const QString& path)
{
    SetFile& f = set_.files[file];
    // No undo step. changed() compares with these lines, so an undo after a save makes the file
    // changed again.
    f.savedRows = f.rows;
    f.from = path;
    f.stamp = DiskStamp::of(path);
    Q_EMIT fileChanged(file);
}

QString SetModel::cleanField(QString text)
{
    // Each character is replaced by one other, so the length stays: "1|2" becomes "1/2".
    text.replace(u'|', u'/');
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0))
            c = u' ';
    }
    return text;
}

void SetModel::recheck(int file)
{
    findings_[file] = set_.files[file].check();
}

void SetModel::preview(const QModelIndex& index, const QString& text)
{
    if (!index.isValid() || index.column() >= current().columns())
        return;
    // The check runs on a copy with the typed text in it, so the set itself stays as it was.
    SetFile typed = current();
    typed.rows[index.row()][index.column()] = text;
    previewAt_ = index;
    previewText_ = text;
    previewFindings_ = typed.check();
    // Every row is refreshed, because the trial findings take the place of the stored ones for the
    // whole file.
    Q_EMIT dataChanged(this->index(0, pupilColumn()), this->index(rowCount() - 1, findingColumn()));
}

void SetModel::endPreview()
{
    if (!previewFindings_)
        return;
    previewFindings_.reset();
    previewAt_ = {};
    if (rowCount() > 0)
        Q_EMIT dataChanged(
            this->index(0, pupilColumn()), this->index(rowCount() - 1, findingColumn()));
}

QStringList SetModel::fileFindings() const
{
    QStringList out;
    for (const DataCheck::Problem& p : findings_.value(file_)) {
        // Findings count lines from 1. In a file of 10 lines, those for 0 and 11 are listed here
        // and the one for 4 appears in its row.
        if (p.line < 1 || p.line > current().rows.size())
            out << QStringLiteral("%1%2: %3")
                       .arg(p.line > 0 ? tr("regel %1: ").arg(p.line) : QString(),
                           p.severity == DataCheck::Severity::Error ? tr("fout")
                                                                    : tr("waarschuwing"),
                           p.message);
    }
    return out;
}

std::pair<int, int> SetModel::counts(int file) const
{
    // value() gives an empty list for an index without findings, and so two zeros.
    const QList<DataCheck::Problem>& p = findings_.value(file);
    return { DataCheck::count(p, DataCheck::Severity::Error),
        DataCheck::count(p, DataCheck::Severity::Warning) };
}

void SetModel::insertLine(int row)
{
    QList<QStringList> rows = current().rows;
    row = std::clamp(row, 0, static_cast<int>(rows.size()));
    rows.insert(row, QStringList(current().columns(), QString()));
    push(file_, rows, row, tr("regel %1 toegevoegd").arg(row + 1));
}

void SetModel::removeLine(int row)
{
    QList<QStringList> rows = current().rows;
    if (row < 0 || row >= rows.size())
        return;
    rows.removeAt(row);
    push(file_, rows, row, tr("regel %1 weggehaald").arg(row + 1));
}

void SetModel::moveDown(int row)
{
    QList<QStringList> rows = current().rows;
    if (row < 0 || row + 1 >= rows.size())
        return;
    rows.swapItemsAt(row, row + 1);
    push(file_, rows, row, tr("regel %1 verplaatst").arg(row + 1));
}

int SetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, and without a set current() would have no file to give.
    return parent.isValid() || set_.files.isEmpty() ? 0 : static_cast<int>(current().rows.size());
}

int SetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || set_.files.isEmpty() ? 0 : current().columns() + 2;
}

namespace {

// What the pupil sees of a line: the question with the answer box where the answer goes.
QString pupilView(const SetFile& f, const QStringList& row)
{
    // Ladder files come first because their kind is null and is used below.
    if (f.isLadder())
        return QStringLiteral("%1   (%2 = %3)").arg(row.value(1), row.value(2), row.value(3));
    // The answer box stays whole when the line wraps.
    const QString box = QStringLiteral("[\u00a0____\u00a0]");
    if (f.kind->findsAmount())
        return QStringLiteral("%1  %2  %3").arg(row.value(0), box, row.value(2));
    return QStringLiteral("%1  %2  %3").arg(row.value(0), row.value(1), box);
}

} // namespace

QVariant SetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    QStringList row = current().rows[index.row()];
    const int column = index.column();
    // Only the pupil's view takes the typed text; the field's own cell keeps giving the stored
    // one.
    const bool typing = previewFindings_ && previewAt_.row() == index.row();
    if (typing && column >= current().columns())
        row[previewAt_.column()] = previewText_;
    if (column < current().columns()) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.value(column);
        return {};
    }
    if (column == pupilColumn())
        return role == Qt::DisplayRole ? QVariant(pupilView(current(), row)) : QVariant();
    // The finding: the checker's words for this line, the worst first.
    QStringList words;
    bool error = false;
    for (const DataCheck::Problem& p :
        previewFindings_ ? *previewFindings_ : findings_.value(file_)) {
        if (p.line != index.row() + 1)
            continue;
        const bool isError = p.severity == DataCheck::Severity::Error;
        error = error || isError;
        const QString text = (isError ? tr("fout: ") : tr("waarschuwing: ")) + p.message;
        // Errors go in front of warnings; of two errors the later one stands first.
        if (isError)
            words.prepend(text);
        else
            words.append(text);
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return words.isEmpty() ? tr("in orde") : words.join(QStringLiteral("; "));
    if (role == Qt::ForegroundRole && !words.isEmpty())
        return QBrush(error ? QColor(0xb0, 0, 0) : QColor(0x80, 0x50, 0));
    return {};
}

QVariant SetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (set_.files.isEmpty())
        return {};
    const QStringList question { tr("vraag"), tr("antwoord"), tr("eenheid") };
    const QStringList ladder { tr("plaats"), tr("eenheid = naam"), tr("1 eenheid"),
        tr("10 kleinere eenheid") };
    const QStringList& fields = current().isLadder() ? ladder : question;
    if (section < fields.size())
        return fields[section];
    if (section == pupilColumn())
        return tr("zo ziet de leerling het");
    return tr("controle");
}

Qt::ItemFlags SetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < current().columns())
        f |= Qt::ItemIsEditable;
    return f;
}

bool SetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= current().columns())
        return false;
    // Cleaned before comparing, so typing "a|b" over "a/b" leaves no step on the undo stack.
    const QString text = cleanField(value.toString());
    if (current().rows[index.row()].value(index.column()) == text)
        return false;
    QList<QStringList> rows = current().rows;
    rows[index.row()][index.column()] = text;
    push(file_, rows, index.row(),
        tr("regel %1: %2")
            .arg(index.row() + 1)
            .arg(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()));
    return true;
}
