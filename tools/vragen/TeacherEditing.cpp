// The teacher's window: whole lines through the clipboard, find and replace, the way back to the
// program's own file, printing and the help page.
#include "TeacherWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Lines from the clipboard: a spreadsheet's rows (fields between tabs) or the program's own
// lines (fields between "|"); empty lines left out.
QList<QStringList> linesFromText(const QString& text)
{
    // Both kinds of line end are taken: the split is at LF and a CR left at the end is cut off.
    QList<QStringList> lines;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // One tab makes the whole line a spreadsheet row, and a "|" in it is then plain text:
        // "a|b", tab, "c" gives two fields. insertLines() later turns that "|" into "/".
        lines << (line.contains(u'\t') ? line.split(u'\t') : line.split(u'|'));
    }
    return lines;
}

} // namespace

void TeacherWindow::copyLines()
{
    const QList<int> lines = selectedLines();
    if (lines.isEmpty())
        return;
    // Tabs between the fields, so that a spreadsheet takes them as columns; pasted here again they
    // become the same lines.
    QStringList text;
    // value() gives an empty line for a row that is not there, where an index would go out of
    // range.
    for (const int line : lines)
        text << model_.current().rows.value(line).join(u'\t');
    // The last line is ended too; linesFromText() skips the empty piece this leaves after the
    // final LF.
    QApplication::clipboard()->setText(text.join(u'\n') + u'\n');
    say(tr("%1 gekopieerd.").arg(lineCount(lines.size())));
}

void TeacherWindow::cutLines()
{
    const QList<int> lines = selectedLines();
    if (lines.isEmpty())
        return;
    // Copying comes first, while the model still has the lines.
    copyLines();
    model_.removeLines(lines, tr("%1 geknipt").arg(lineCount(lines.size())));
    say(tr("%1 geknipt.").arg(lineCount(lines.size())));
}

void TeacherWindow::pasteLines()
{
    const QString text = QApplication::clipboard()->text();
    const QList<QStringList> lines = linesFromText(text);
    if (lines.isEmpty())
        return;
    const QModelIndex at = table_->currentIndex();
    // One field's text goes into the chosen cell; whole lines go in as lines above it.
    if (lines.size() == 1 && lines.first().size() == 1 && at.isValid()
        && at.column() < model_.current().columns()) {
        // setData() cleans the text and makes it one undo step, or none when the cell already
        // holds it.
        model_.setData(at, lines.first().first(), Qt::EditRole);
        return;
    }
    // Taken before the insert, since the current cell can move with it. Without a current cell the
    // lines go below the last one.
    const int row = at.isValid() ? at.row() : model_.rowCount();
    model_.insertLines(row, lines, tr("%1 geplakt").arg(lineCount(lines.size())));
    table_->setCurrentIndex(model_.index(row, 0));
    // The new lines are selected over all columns: three lines pasted at row 4 select rows 4 to 6.
    table_->selectionModel()->select(
        QItemSelection(model_.index(row, 0),
            model_.index(row + static_cast<int>(lines.size()) - 1, model_.columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    say(tr("%1 geplakt vanaf regel %2.").arg(lineCount(lines.size())).arg(row + 1)
        + QLatin1Char(' ') + pushedOut());
}

void TeacherWindow::duplicateLines()
{
    const QList<int> lines = selectedLines();
    if (lines.isEmpty())
        return;
    model_.duplicateLines(lines);
    // The copies start just below the last selected line, as the model places them.
    table_->setCurrentIndex(model_.index(lines.last() + 1, 0));
    say(tr("%1 dubbel.").arg(lineCount(lines.size())) + QLatin1Char(' ') + pushedOut());
}

bool TeacherWindow::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QuestionSet& set = model_.set();
    const int files = static_cast<int>(set.files.size());
    const QModelIndex at = table_->currentIndex();
    const int startFile = model_.file();
    // Every field of every file in reading order, starting just after the current cell.
    for (int step = 0; step <= files; ++step) {
        // With 15 files and file 3 shown, steps 0 to 14 visit 3 to 14 and then 0 to 2; step 15
        // comes back to file 3 for the part that step 0 passed over.
        const int file = (startFile + step) % files;
        const SetFile& f = set.files[file];
        for (int row = 0; row < f.rows.size(); ++row) {
            for (int column = 0; column < f.columns(); ++column) {
                // The first visit leaves out everything up to and including the current cell, so
                // that searching again moves on. Without a current cell nothing is left out.
                if (step == 0 && at.isValid()
                    && (row < at.row() || (row == at.row() && column <= at.column())))
                    continue;
                // The last visit takes only what the first left out. The current cell comes last
                // of all, so a text that stands only there is still found.
                if (step == files && (row > at.row() || (row == at.row() && column > at.column())))
                    continue;
                if (!f.rows[row].value(column).contains(text, Qt::CaseInsensitive))
                    continue;
                // The file is chosen before the cell, because model_.index() makes indexes for the
                // file the model shows.
                files_->setCurrentRow(file);
                table_->setCurrentIndex(model_.index(row, column));
                table_->scrollTo(model_.index(row, column));
                say(tr("Gevonden in %1, regel %2: %3")
                        .arg(f.ours)
                        .arg(row + 1)
                        .arg(f.rows[row].join(QStringLiteral(" | "))));
                return true;
            }
        }
    }
    say(tr("\"%1\" staat in geen enkel bestand.").arg(text));
    return false;
}

bool TeacherWindow::replaceCurrent(const QString& text, const QString& with)
{
    const QModelIndex at = table_->currentIndex();
    // When the current cell does not hold the text, this only searches on. The "&& false" keeps
    // the search but reports that nothing was replaced.
    if (text.isEmpty() || !at.isValid() || at.column() >= model_.current().columns()
        || !at.data().toString().contains(text, Qt::CaseInsensitive))
        return findNext(text) && false;
    // Goes through setData(), so each replacement is its own undo step. The search then starts
    // after this cell, and a replacement that contains the text is not met again straight away.
    model_.setData(at, at.data().toString().replace(text, with, Qt::CaseInsensitive), Qt::EditRole);
    findNext(text);
    return true;
}

int TeacherWindow::replaceAll(const QString& text, const QString& with)
{
    if (text.isEmpty())
        return 0;
    // Remembered because applying the changes below makes the model show one file after another.
    const int shown = model_.file();
    int count = 0;
    // All new lines are worked out on copies first; the model changes only when the list is
    // complete.
    QList<std::pair<int, QList<QStringList>>> changes;
    for (int file = 0; file < model_.set().files.size(); ++file) {
        QList<QStringList> rows = model_.set().files[file].rows;
        for (QStringList& row : rows) {
            for (QString& field : row) {
                if (field.contains(text, Qt::CaseInsensitive)) {
                    count += static_cast<int>(field.count(text, Qt::CaseInsensitive));
                    // The replacement may hold a "|" or a tab, which would break the line, so the
                    // result is cleaned like typed text.
                    field = SetModel::cleanField(field.replace(text, with, Qt::CaseInsensitive));
                }
            }
        }
        // A replacement that gives the same text back leaves its file out.
        if (rows != model_.set().files[file].rows)
            changes.append({ file, rows });
    }
    if (!changes.isEmpty()) {
        // The macro bundles the steps of all files into one undo step. It is opened only when
        // there is something to put in it, so no empty step is left behind.
        model_.undoStack()->beginMacro(tr("\"%1\" vervangen door \"%2\"").arg(text, with));
        for (const auto& [file, rows] : changes)
            model_.replaceFile(file, rows, tr("vervangen"));
        model_.undoStack()->endMacro();
    }
    // Back to the file that was shown at the start.
    files_->setCurrentRow(shown);
    say(count == 0 ? tr("\"%1\" staat in geen enkel bestand.").arg(text)
                   : tr("%1 keer vervangen (ongedaan maken kan in één stap).").arg(count));
    return count;
}

void TeacherWindow::revertToInstalled()
{
    const int file = model_.file();
    const SetFile& f = model_.current();
    const QList<QStringList> rows = SetFiles::installedRows(places_.installedData, f);
    // installedRows() gives no lines when the file cannot be read; going on would empty the
    // teacher's file.
    if (rows.isEmpty()) {
        say(tr("De vragen van METRIVO voor %1 zijn niet te lezen.").arg(f.ours), true);
        return;
    }
    if (rows == f.rows) {
        say(tr("%1 is al gelijk aan de vragen van METRIVO.").arg(f.ours));
        return;
    }
    // Only the window changes: the lines are one undo step and reach the disk with the next save.
    model_.replaceFile(file, rows, tr("%1 terug naar de vragen van METRIVO").arg(f.ours));
    say(tr("%1 is terug naar de vragen van METRIVO; bewaar om het zo te houden, of maak het "
           "ongedaan.")
            .arg(model_.set().files[file].ours));
}

QString TeacherWindow::printHtml() const
{
    // Every text is escaped, so a "<" or "&" in a question prints as itself. Both texts go into
    // one arg() call, so a "%2" inside the first is not taken for a placeholder.
    QString html
        = QStringLiteral("<html><body><h1>%1</h1><p>%2</p>")
              .arg(tr("Vragen van METRIVO").toHtmlEscaped(), opened_->text().toHtmlEscaped());
    for (const SetFile& f : model_.set().files) {
        html += QStringLiteral("<h2>%1</h2><p>%2</p><table border=\"1\" cellspacing=\"0\" "
                               "cellpadding=\"3\" width=\"100%\">")
                    .arg(f.title.toHtmlEscaped(), f.ours.toHtmlEscaped());
        // Numbered from 1, like the table's row headers and the checker's findings.
        for (int row = 0; row < f.rows.size(); ++row) {
            html += QStringLiteral("<tr><td>%1</td>").arg(row + 1);
            for (const QString& field : f.rows[row])
                html += QStringLiteral("<td>%1</td>").arg(field.toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    return html + QStringLiteral("</body></html>");
}

bool TeacherWindow::writePdf(const QString& path)
{
    // Text still being typed has to be in the model before printHtml() reads it.
    commitEditing();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QTextDocument document;
    document.setHtml(printHtml());
    document.print(&printer);
    // print() returns nothing, so a missing or empty file is what tells of a failure.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        say(tr("De PDF kon niet worden bewaard in %1.").arg(QDir::toNativeSeparators(path)), true);
        return false;
    }
    say(tr("Alle vragen als PDF bewaard in %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void TeacherWindow::exportPdf()
{
    QString path = QFileDialog::getSaveFileName(this, tr("Vragen als PDF bewaren"),
        QDir::home().filePath(tr("vragen.pdf")), tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // "vragen" becomes "vragen.pdf"; "vragen.PDF" stays as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    writePdf(path);
}

void TeacherWindow::print()
{
    commitEditing();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Vragen afdrukken"));
    // Cancelling the dialog sends nothing to the printer, and the teacher is told so.
    if (dialog.exec() != QDialog::Accepted) {
        say(tr("Niet afgedrukt."));
        return;
    }
    QTextDocument document;
    document.setHtml(printHtml());
    document.print(&printer);
    // A file name is set when the dialog was told to print to a file; the message then names that
    // file instead of a printer.
    say(printer.outputFileName().isEmpty()
            ? tr("De vragen zijn naar de printer %1 gestuurd.").arg(printer.printerName())
            : tr("De vragen zijn afgedrukt in %1.")
                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
}

void TeacherWindow::showHelp()
{
    // Help that is still open is brought to the front, not made twice. The dialog is destroyed on
    // closing, so this relies on help_ being null again by then.
    if (help_) {
        help_->show();
        help_->raise();
        help_->activateWindow();
        return;
    }
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("help"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Hulp bij METRIVO vragen"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QTextBrowser(dialog);
    text->setObjectName(QStringLiteral("helpText"));
    text->setAccessibleName(tr("Hulp"));
    text->setHtml(tr(
        "<h2>Vragen maken voor METRIVO</h2>"
        "<p><b>Openen.</b> Kies links een bestand: elk bestand is wat de leerling bij één "
        "oefening en één niveau krijgt. Onder de titel staat waar het vandaan komt (van METRIVO, "
        "van de school, van jou, uit de map).</p>"
        "<p><b>Veranderen.</b> Klik in een vak of druk F2 en typ. De kolom <i>controle</i> zegt "
        "meteen of de regel klopt; <i>fout</i> is wat de leerling niet kan oplossen of waar "
        "METRIVO bij stopt. METRIVO leest alleen de eerste 60 regels van een vragenbestand; de "
        "regels daarna worden niet gevraagd.</p>"
        "<p><b>Regels.</b> Ctrl+C, Ctrl+X en Ctrl+V kopiëren, knippen en plakken hele regels. "
        "Rijen uit een rekenblad (vraag, antwoord, eenheid in drie kolommen) worden bij plakken "
        "regels. Ctrl+D zet de regel nog eens eronder. Ctrl+Z maakt ongedaan, Ctrl+Y doet het "
        "opnieuw. Ctrl+F zoekt, Ctrl+H vervangt.</p>"
        "<p><b>Bewaren.</b> Ctrl+S bewaart de veranderde bestanden waar je ze opende (de vragen "
        "van METRIVO bewaar je voor jezelf). Alleen wat je hier veranderde wordt geschreven. Is "
        "een bestand intussen door een ander programma veranderd, dan vraagt het venster wat je "
        "wilt. <i>Bewaren in een map</i> zet de hele set zoals je hem ziet in een map, "
        "bijvoorbeeld op een USB-stick. <i>Voor de hele school</i> is voor de beheerder.</p>"
        "<p><b>Proberen.</b> <i>Probeer als leerling</i> start METRIVO met precies deze vragen. "
        "Ctrl+P drukt alle vragen af; <i>Als PDF bewaren</i> maakt er een PDF van.</p>"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // The Close button has the reject role, so its click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    // Never larger than the window: beside a window of 500 by 700 the dialog becomes 500 by 480.
    dialog->resize(QSize(560, 480).boundedTo(size()));
    help_ = dialog;
    dialog->show();
}
