#pragma once

#include "core/Units.h"
#include "ui/Screen.h"
#include "ui/Services.h"

class QAbstractButton;

// frmSchaal0c: the page on the prefixes shared by the units of length, volume and weight, with the
// ladder picture. It is told the quantity of the ladder screen that opened it (txtKeuze) and the
// mode of the exercise screen beneath that one (txtForm); "VERDER" goes back to that ladder.
//
// The load step (the constructor) loads ladder.gif from Beeld below the program folder and throws
// FatalError naming it when it is missing or not a picture.
class PrefixScreen : public Screen {
    Q_OBJECT
public:
    PrefixScreen(Quantity quantity, Mode mode, const Services& services, QWidget* parent = nullptr);

    Quantity quantity() const { return quantity_; }
    Mode mode() const { return mode_; }

private:
    const Quantity quantity_;
    const Mode mode_;
    void setUpKeys(QAbstractButton* imgMuziek, QAbstractButton* imgVerder);
    Services services_;
};
