/*
 * Shows each dialog modally and returns when the user closes it, with CR LF turned into LF
 * beforehand.
 */
#include "ui/Dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QString plainLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void QtDialogs::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, plainLines(text), QMessageBox::Ok, parent);
    // Otherwise Qt guesses the format, and a text that looks like markup would be rendered as
    // such.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtDialogs::askText(QWidget* parent, const QString& title, const QString& prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(plainLines(prompt));
    dialog.setTextValue(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}
