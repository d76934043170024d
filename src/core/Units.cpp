/*
 * Turns unit symbols and written unit names into powers of ten, and ladder positions into full
 * names, relying on each quantity listing its seven units smallest first.
 */
#include "core/Units.h"

#include "core/Quantities.h"

namespace {

QStringList list(std::initializer_list<const char16_t*> texts)
{
    QStringList out;
    for (const char16_t* t : texts)
        out.append(QString::fromUtf16(t));
    return out;
}

} // namespace

std::optional<int> QuantityUnits::exponent(const QString& symbol) const
{
    // The base unit sits at index 3, so "cm" at index 1 gives 1 - 3 = -2.
    const qsizetype i = symbols.indexOf(symbol);
    return i < 0 ? std::nullopt : std::optional<int>(static_cast<int>(i) - 3);
}

std::optional<int> QuantityUnits::exponentOfWord(const QString& word) const
{
    if (const std::optional<int> e = exponent(word))
        return e;
    const QString lower = word.toLower();
    // Positions count from 1, hence minus 4: "Centimeters" matches position 2 with an "s" and
    // gives -2.
    for (int position = 1; position <= symbols.size(); ++position) {
        const QString full = fullName(position);
        if (lower == full || lower == full + u's' || lower == full + QStringLiteral("men"))
            return position - 4;
    }
    return std::nullopt;
}

QString QuantityUnits::fullName(int position) const
{
    // Position must be 1 to 7, as it indexes this array unchecked.
    static const char16_t* const prefixes[]
        = { u"milli", u"centi", u"deci", u"", u"deca", u"hecto", u"kilo" };
    return QString::fromUtf16(prefixes[position - 1]) + base;
}

namespace Units {

const QuantityUnits& of(Quantity quantity)
{
    return Quantities::of(quantity).units;
}

const QStringList& digitKeypad()
{
    static const QStringList digits
        = list({ u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"," });
    return digits;
}

} // namespace Units
