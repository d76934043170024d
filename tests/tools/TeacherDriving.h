#pragma once

// Driving the teacher's window in tests as a teacher does: cells typed into, questions answered
// from a script, files read back from disk.
#include "TeacherWindow.h"
#include "support/TestFiles.h"
#include "support/WidgetDriving.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

inline const QString installedData = QStringLiteral(METRIVO_DATA_DIR);

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types into a cell of the table as a teacher does: the cell chosen, its editor opened, the old
// text replaced; the editor, still open, or null.
inline QLineEdit* typeWithoutEnter(TeacherWindow& w, int row, int column, const QString& text)
{
    QTableView* table = w.table();
    const QModelIndex index = w.model()->index(row, column);
    table->setCurrentIndex(index);
    table->edit(index);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            editor = e;
    }
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

// The same, then Enter.
inline void typeInCell(TeacherWindow& w, int row, int column, const QString& text)
{
    QLineEdit* editor = typeWithoutEnter(w, row, column, text);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    const QModelIndex index = w.model()->index(row, column);
    QTRY_COMPARE(index.data().toString(), text); // the editor commits on the next turn of the loop
}

inline QString finding(TeacherWindow& w, int row)
{
    return w.model()->index(row, w.model()->findingColumn()).data().toString();
}

inline QStringList fields(TeacherWindow& w, int row)
{
    return w.model()->current().rows.value(row);
}

// Answers the window's questions from a list, in order, and keeps what was asked; a question
// beyond the list is answered Cancel, and counted.
struct ScriptedTeacher {
    QList<TeacherWindow::Answer> answers;
    QList<TeacherWindow::Question> asked;
    QStringList texts;

    void attach(TeacherWindow& w)
    {
        w.setAsker([this](TeacherWindow::Question q, const QString& text) {
            asked << q;
            texts << text;
            return answers.isEmpty() ? TeacherWindow::Answer::Cancel : answers.takeFirst();
        });
    }
};
