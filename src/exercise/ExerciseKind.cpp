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
    const QPoint chooserLeft(240, 3840);
    return { {
        {
            .name = QStringLiteral("frmLengte1"),
            .quantity = Q::Length,
            .mode = M::Amount,
            .caption = QStringLiteral("  METRIVO  :  LENGTEMATEN  1"),
            .picture = QStringLiteral("lengte1.gif"),
            .pictureTwips = QRect(5400, 0, 6615, 7695),
            .solutionPicture = QStringLiteral("maatbalk.gif"),
            .instruction = amountText,
            .fileEasy = QStringLiteral("lengte1a.txt"),
            .fileHard = QStringLiteral("lengte1b.txt"),
            .keypad = digits(),
            .keypadTop = digitTop,
            .keypadBottom = digitBottom,
            .settingsAt = settingsLeft,
            .musicChooserAt = chooserLeft,
        },
        {
            .name = QStringLiteral("frmLengte2"),
            .quantity = Q::Length,
            .mode = M::Unit,
            .caption = QStringLiteral("  METRIVO  :  LENGTEMATEN  2"),
            .picture = QStringLiteral("lengte2.gif"),
            .pictureTwips = QRect(4920, 0, 7095, 7335),
            .solutionPicture = QStringLiteral("maatbalk.gif"),
            .instruction = unitText,
            .fileEasy = QStringLiteral("lengte2a.txt"),
            .fileHard = QStringLiteral("lengte2b.txt"),
            .keypad = units(Q::Length),
            .keypadTop = { 0, 1, 2, 3 },
            .keypadBottom = { 4, 5, 6, 7 },
            .settingsAt = QPoint(6360, 4320),
            .musicChooserAt = QPoint(13080, 4080),
        },
        {
            .name = QStringLiteral("frmInhoud1"),
            .quantity = Q::Volume,
            .mode = M::Amount,
            .caption = QStringLiteral("  METRIVO  :  INHOUDSMATEN  1"),
            .picture = QStringLiteral("inhoud2.gif"), // the two volume screens cross their pictures
            .pictureTwips = QRect(5760, 0, 6015, 7335),
            .solutionPicture = QStringLiteral("maatbalk2.gif"),
            .instruction = amountText,
            .fileEasy = QStringLiteral("inhoud1a.txt"),
            .fileHard = QStringLiteral("inhoud1b.txt"),
            .keypad = digits(),
            .keypadTop = digitTop,
            .keypadBottom = digitBottom,
            .settingsAt = settingsLeft,
            .musicChooserAt = chooserLeft,
        },
        {
            .name = QStringLiteral("frmInhoud2"),
            .quantity = Q::Volume,
            .mode = M::Unit,
            .caption = QStringLiteral("  METRIVO  :  INHOUDSMATEN  2"),
            .picture = QStringLiteral("inhoud1.gif"),
            .pictureTwips = QRect(6240, 240, 4935, 6975),
            .solutionPicture = QStringLiteral("maatbalk2.gif"),
            .instruction = unitText,
            .fileEasy = QStringLiteral("inhoud2a.txt"),
            .fileHard = QStringLiteral("inhoud2b.txt"),
            .keypad = units(Q::Volume),
            .keypadTop = { -1, 1, 2, 3 },
            .keypadBottom = { 4, 5, 6, 0 },
            .settingsAt = QPoint(12600, 2400),
            .musicChooserAt = QPoint(16080, 5160),
        },
        {
            .name = QStringLiteral("frmMassa1"),
            .quantity = Q::Weight,
            .mode = M::Amount,
            .caption = QStringLiteral("  METRIVO  :  GEWICHTEN  1"),
            .picture = QStringLiteral("massa1.gif"),
            .pictureTwips = QRect(5520, 120, 6255, 6975),
            .solutionPicture = QStringLiteral("maatbalk3.gif"),
            .instruction = amountText,
            .fileEasy = QStringLiteral("massa1a.txt"),
            .fileHard = QStringLiteral("massa1b.txt"),
            .keypad = digits(),
            .keypadTop = digitTop,
            .keypadBottom = digitBottom,
            .settingsAt = settingsLeft,
            .musicChooserAt = chooserLeft,
        },
        {
            .name = QStringLiteral("frmMassa2"),
            .quantity = Q::Weight,
            .mode = M::Unit,
            .caption = QStringLiteral("  METRIVO  :  GEWICHTEN  2"),
            .picture = QStringLiteral("massa2.gif"),
            .pictureTwips = QRect(5280, -120, 6735, 7575),
            .solutionPicture = QStringLiteral("maatbalk3.gif"),
            .instruction = unitText,
            .fileEasy = QStringLiteral("massa2a.txt"),
            .fileHard = QStringLiteral("massa2b.txt"),
            .keypad = units(Q::Weight),
            .keypadTop = { 0, 1, 2, 3 },
            .keypadBottom = { 4, 5, 6, 7 },
            .settingsAt = settingsLeft,
            .musicChooserAt = chooserLeft,
        },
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
