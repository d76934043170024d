#include "exercise/ExerciseKind.h"

#include <stdexcept>

namespace {

using Q = Quantity;
using M = Mode;

const QStringList& digits()
{
    return Units::digitKeypad();
}

const QStringList& units(Quantity quantity)
{
    return Units::of(quantity).keypad;
}

const QString amountText = QStringLiteral("Maak het antwoord met de cijferknoppen.");
const QString unitText = QStringLiteral("Maak het antwoord met de knoppen.");
const QPoint settingsLeft(1680, 4320);

std::array<ExerciseKind, 6> build()
{
    const std::vector<int> digitTop { 1, 2, 3, 4, 5, 10 };
    const std::vector<int> digitBottom { 6, 7, 8, 9, 0 };
    return { {
        { QStringLiteral("frmLengte1"), Q::Length, M::Amount,
            QStringLiteral("  METRIVO  :  LENGTEMATEN  1"), QStringLiteral("lengte1.gif"),
            QRect(5400, 0, 6615, 7695), QStringLiteral("maatbalk.gif"), amountText,
            QStringLiteral("lengte1a.txt"), QStringLiteral("lengte1b.txt"), digits(), digitTop,
            digitBottom, settingsLeft, QPoint(240, 3840) },
        { QStringLiteral("frmLengte2"), Q::Length, M::Unit,
            QStringLiteral("  METRIVO  :  LENGTEMATEN  2"), QStringLiteral("lengte2.gif"),
            QRect(4920, 0, 7095, 7335), QStringLiteral("maatbalk.gif"), unitText,
            QStringLiteral("lengte2a.txt"), QStringLiteral("lengte2b.txt"), units(Q::Length),
            { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, QPoint(6360, 4320), QPoint(13080, 4080) },
        { QStringLiteral("frmInhoud1"), Q::Volume, M::Amount,
            QStringLiteral("  METRIVO  :  INHOUDSMATEN  1"), QStringLiteral("inhoud2.gif"),
            QRect(5760, 0, 6015, 7335), QStringLiteral("maatbalk2.gif"), amountText,
            QStringLiteral("inhoud1a.txt"), QStringLiteral("inhoud1b.txt"), digits(), digitTop,
            digitBottom, settingsLeft, QPoint(240, 3840) },
        { QStringLiteral("frmInhoud2"), Q::Volume, M::Unit,
            QStringLiteral("  METRIVO  :  INHOUDSMATEN  2"), QStringLiteral("inhoud1.gif"),
            QRect(6240, 240, 4935, 6975), QStringLiteral("maatbalk2.gif"), unitText,
            QStringLiteral("inhoud2a.txt"), QStringLiteral("inhoud2b.txt"), units(Q::Volume),
            { -1, 1, 2, 3 }, { 4, 5, 6, 0 }, QPoint(12600, 2400), QPoint(16080, 5160) },
        { QStringLiteral("frmMassa1"), Q::Weight, M::Amount,
            QStringLiteral("  METRIVO  :  GEWICHTEN  1"), QStringLiteral("massa1.gif"),
            QRect(5520, 120, 6255, 6975), QStringLiteral("maatbalk3.gif"), amountText,
            QStringLiteral("massa1a.txt"), QStringLiteral("massa1b.txt"), digits(), digitTop,
            digitBottom, settingsLeft, QPoint(240, 3840) },
        { QStringLiteral("frmMassa2"), Q::Weight, M::Unit,
            QStringLiteral("  METRIVO  :  GEWICHTEN  2"), QStringLiteral("massa2.gif"),
            QRect(5280, -120, 6735, 7575), QStringLiteral("maatbalk3.gif"), unitText,
            QStringLiteral("massa2a.txt"), QStringLiteral("massa2b.txt"), units(Q::Weight),
            { 0, 1, 2, 3 }, { 4, 5, 6, 7 }, settingsLeft, QPoint(240, 3840) },
    } };
}

} // namespace

namespace ExerciseKinds {

const std::array<ExerciseKind, 6>& all()
{
    static const std::array<ExerciseKind, 6> kinds = build();
    return kinds;
}

const ExerciseKind& of(Quantity quantity, Mode mode)
{
    for (const ExerciseKind& k : all()) {
        if (k.quantity == quantity && k.mode == mode)
            return k;
    }
    throw std::out_of_range("no exercise screen for this quantity and mode");
}

const ExerciseKind& of(int quantity, int mode)
{
    const auto q = Units::quantityFromNumber(quantity);
    const auto m = Units::modeFromNumber(mode);
    if (!q || !m)
        throw std::out_of_range("no exercise screen for this quantity and mode");
    return of(*q, *m);
}

} // namespace ExerciseKinds
