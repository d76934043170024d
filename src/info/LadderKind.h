#pragma once

#include "core/Units.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

// The three unit ladder screens (frmSchaal1 ... frmSchaal3) are one screen fed by one of these
// rows. The exercise screen to go back to follows from the quantity and the mode handed over; the
// number handed to the prefix page is the quantity's number.
struct LadderKind {
    QString name; // frmSchaal1 ... frmSchaal3, also the screen's objectName
    Quantity quantity;
    QString caption; // window caption
    QString file; // ladder file, in Data below the working folder
    QStringList topRow; // the unit symbols on the row of boxes, left (kilo) to right (milli)
    QStringList designTexts; // lblMaat1, lblMaat2, lblMaat3 as designed (position 5)
    QString whatIsMeasured; // Label10
    QString example; // Label13
    QString stepRule; // Label18
    QString lblGebruikt; // empty: the screen has no such label
    QRect lblGebruiktTwips;
    QList<int> lblGebruiktAt; // the positions at which lblGebruikt is shown

    int prefixNumber() const { return number(quantity); }
};

namespace LadderKinds {

// Length, volume, weight.
const std::array<LadderKind, 3>& all();
const LadderKind& of(Quantity quantity);

// Label14, the same on every ladder screen.
QString whyConvert();

} // namespace LadderKinds
