#pragma once

#include "ui/Screen.h"

class Folders;
class Navigator;
class QLabel;
class QTimer;

// frmEinde: thanks the pupil by name; 3500 ms after it is shown the program ends (the navigator's
// endProgram).
class FarewellScreen : public Screen {
    Q_OBJECT
public:
    // `folders` and `navigator` outlive the screen.
    FarewellScreen(const Folders& folders, Navigator& navigator, const QString& pupilName,
        QWidget* parent = nullptr);

    // The name the pupil is thanked by when none was given: "vriendje".
    static QString defaultName();

    QTimer* showTimer() const { return showTimer_; }
    QLabel* nameLabel() const { return nameLabel_; }
    // The lines Label1 shows at its present size.
    QStringList farewellLines() const;

private:
    QLabel* nameLabel_;
    QLabel* farewellText_;
    QTimer* showTimer_;
};
