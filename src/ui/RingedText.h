#pragma once

#include <QPlainTextEdit>

// A read-only text that the keyboard reaches (the about screen's agreement, the prefix page's lines
// for a screen reader): its viewport repaints as the focus comes and goes, so the focus ring that
// its paint draws follows the keyboard.
class RingedText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        viewport()->update();
    }
};
