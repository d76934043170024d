#pragma once

#include "ui/Screen.h"
#include "ui/Services.h"

class QAbstractButton;
class QLineEdit;

// frmSchaal0c: the page on the prefixes shared by the units of length, volume and weight, with the
// ladder picture. The ladder screen that opens it writes its number into txtKeuze ("1" length,
// "2" volume, "3" weight) and the exercise mode into txtForm right after showing it; "VERDER"
// goes back to that ladder screen with the mode.
//
// The load step (the constructor) loads ladder.gif from Beeld below the program folder and throws
// FatalError naming it when it is missing or not a picture.
class PrefixScreen : public Screen {
    Q_OBJECT
public:
    explicit PrefixScreen(const Services& services, QWidget* parent = nullptr);

    QLineEdit* txtKeuze() const { return txtKeuze_; }
    QLineEdit* txtForm() const { return txtForm_; }

private:
    void setUpKeys(QAbstractButton* imgMuziek, QAbstractButton* imgVerder);
    Services services_;
    QLineEdit* txtKeuze_ = nullptr;
    QLineEdit* txtForm_ = nullptr;
};
