#pragma once

#include "ui/Screen.h"
#include "ui/Services.h"

class QAbstractButton;

// frmSchaal0c: the page on the prefixes shared by the units of length, volume and weight, with the
// ladder picture; the same page over every ladder. "VERDER" goes back to the ladder that opened it.
//
// The load step (the constructor) loads ladder.gif from Beeld below the program folder and throws
// FatalError naming it when it is missing or not a picture.
class PrefixScreen : public Screen {
    Q_OBJECT
public:
    explicit PrefixScreen(const Services& services, QWidget* parent = nullptr);

private:
    void setUpKeys(QWidget* pageText, QAbstractButton* musicButton, QAbstractButton* backButton);
    Services services_;
};
