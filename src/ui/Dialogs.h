#pragma once

#include <QString>

class QWidget;

// The standard modal dialogs. Texts may hold CR LF line breaks.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Message box: title, text, information icon, one OK button; returns when it is closed.
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // Input box: title, prompt of several lines, empty text field, OK and Cancel.
    // Returns the text entered; Cancel gives an empty text.
    virtual QString askText(QWidget* parent, const QString& title, const QString& prompt) = 0;
};

// The real dialogs (Qt's message box and input dialog, Dutch button texts where Qt has them).
class QtDialogs final : public Dialogs {
public:
    void information(QWidget* parent, const QString& title, const QString& text) override;
    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
};
