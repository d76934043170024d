#include "exercise/ExerciseKind.h"

#include <stdexcept>

namespace {

using Q = ExerciseKind::Quantity;

QStringList digits()
{
    return { QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral(",") };
}

QStringList units(std::initializer_list<const char16_t*> captions)
{
    QStringList out;
    for (const char16_t* c : captions)
        out.append(QString::fromUtf16(c));
    return out;
}

const QString amountText = QStringLiteral("Maak het antwoord met de cijferknoppen.");
const QString unitText = QStringLiteral("Maak het antwoord met de knoppen.");
const QPoint settingsLeft(1680, 4320);

std::array<ExerciseKind, 6> build()
{
    const std::vector<int> digitTop { 1, 2, 3, 4, 5, 10 };
    const std::vector<int> digitBottom { 6, 7, 8, 9, 0 };
    return { {
        { QStringLiteral("frmLengte1"), Q::Length, 1,
            QStringLiteral("  METRIVO  :  LENGTEMATEN  1"), QStringLiteral("lengte1.gif"),
            QRect(5400, 0, 6615, 7695), QStringLiteral("maatbalk.gif"), amountText,
            QStringLiteral("lengte1a.txt"), QStringLiteral("lengte1b.txt"), digits(), digitTop,
            digitBottom, settingsLeft, QPoint(240, 3840), 1 },
        { QStringLiteral("frmLengte2"), Q::Length, 2,
            QStringLiteral("  METRIVO  :  LENGTEMATEN  2"), QStringLiteral("lengte2.gif"),
            QRect(4920, 0, 7095, 7335), QStringLiteral("maatbalk.gif"), unitText,
            QStringLiteral("lengte2a.txt"), QStringLiteral("lengte2b.txt"),
            units({ u"km", u"hm", u"dam", u"m", u"dm", u"cm", u"mm", u"," }), { 0, 1, 2, 3 },
            { 4, 5, 6, 7 }, QPoint(6360, 4320), QPoint(13080, 4080), 1 },
        { QStringLiteral("frmInhoud1"), Q::Volume, 1,
            QStringLiteral("  METRIVO  :  INHOUDSMATEN  1"), QStringLiteral("inhoud2.gif"),
            QRect(5760, 0, 6015, 7335), QStringLiteral("maatbalk2.gif"), amountText,
            QStringLiteral("inhoud1a.txt"), QStringLiteral("inhoud1b.txt"), digits(), digitTop,
            digitBottom, settingsLeft, QPoint(240, 3840), 2 },
        { QStringLiteral("frmInhoud2"), Q::Volume, 2,
            QStringLiteral("  METRIVO  :  INHOUDSMATEN  2"), QStringLiteral("inhoud1.gif"),
            QRect(6240, 240, 4935, 6975), QStringLiteral("maatbalk2.gif"), unitText,
            QStringLiteral("inhoud2a.txt"), QStringLiteral("inhoud2b.txt"),
            units({ u",", u"hl", u"dal", u"l", u"dl", u"cl", u"ml" }), { -1, 1, 2, 3 },
            { 4, 5, 6, 0 }, QPoint(12600, 2400), QPoint(16080, 5160), 2 },
        { QStringLiteral("frmMassa1"), Q::Weight, 1, QStringLiteral("  METRIVO  :  GEWICHTEN  1"),
            QStringLiteral("massa1.gif"), QRect(5520, 120, 6255, 6975),
            QStringLiteral("maatbalk3.gif"), amountText, QStringLiteral("massa1a.txt"),
            QStringLiteral("massa1b.txt"), digits(), digitTop, digitBottom, settingsLeft,
            QPoint(240, 3840), 3 },
        { QStringLiteral("frmMassa2"), Q::Weight, 2, QStringLiteral("  METRIVO  :  GEWICHTEN  2"),
            QStringLiteral("massa2.gif"), QRect(5280, -120, 6735, 7575),
            QStringLiteral("maatbalk3.gif"), unitText, QStringLiteral("massa2a.txt"),
            QStringLiteral("massa2b.txt"),
            units({ u"kg", u"hg", u"dag", u"g", u"dg", u"cg", u"mg", u"," }), { 0, 1, 2, 3 },
            { 4, 5, 6, 7 }, settingsLeft, QPoint(240, 3840), 3 },
    } };
}

} // namespace

namespace ExerciseKinds {

const std::array<ExerciseKind, 6>& all()
{
    static const std::array<ExerciseKind, 6> kinds = build();
    return kinds;
}

const ExerciseKind& of(int quantity, int mode)
{
    for (const ExerciseKind& k : all()) {
        if (k.quantityNumber() == quantity && k.mode == mode)
            return k;
    }
    throw std::out_of_range("no exercise screen for this quantity and mode");
}

} // namespace ExerciseKinds
