#include "core/Units.h"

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
    const qsizetype i = symbols.indexOf(symbol);
    return i < 0 ? std::nullopt : std::optional<int>(static_cast<int>(i) - 3);
}

std::optional<int> QuantityUnits::exponentOfWord(const QString& word) const
{
    if (const std::optional<int> e = exponent(word))
        return e;
    const QString lower = word.toLower();
    for (int position = 1; position <= symbols.size(); ++position) {
        const QString full = fullName(position);
        if (lower == full || lower == full + u's' || lower == full + QStringLiteral("men"))
            return position - 4;
    }
    return std::nullopt;
}

QString QuantityUnits::fullName(int position) const
{
    static const char16_t* const prefixes[]
        = { u"milli", u"centi", u"deci", u"", u"deca", u"hecto", u"kilo" };
    return QString::fromUtf16(prefixes[position - 1]) + base;
}

namespace Units {

const QuantityUnits& of(Quantity quantity)
{
    static const QuantityUnits length { Quantity::Length, QStringLiteral("lengte"),
        QStringLiteral("meter"), list({ u"mm", u"cm", u"dm", u"m", u"dam", u"hm", u"km" }),
        list({ u"km", u"m", u"cm", u"mm" }),
        list({ u"km", u"hm", u"dam", u"m", u"dm", u"cm", u"mm", u"," }) };
    static const QuantityUnits volume { Quantity::Volume, QStringLiteral("inhoud"),
        QStringLiteral("liter"), list({ u"ml", u"cl", u"dl", u"l", u"dal", u"hl", u"kl" }),
        list({ u"l", u"dl", u"cl", u"ml" }),
        list({ u",", u"hl", u"dal", u"l", u"dl", u"cl", u"ml" }) };
    static const QuantityUnits weight { Quantity::Weight, QStringLiteral("gewicht"),
        QStringLiteral("gram"), list({ u"mg", u"cg", u"dg", u"g", u"dag", u"hg", u"kg" }),
        list({ u"kg", u"g" }), list({ u"kg", u"hg", u"dag", u"g", u"dg", u"cg", u"mg", u"," }) };
    switch (quantity) {
    case Quantity::Length:
        return length;
    case Quantity::Volume:
        return volume;
    case Quantity::Weight:
        break;
    }
    return weight;
}

const QStringList& digitKeypad()
{
    static const QStringList digits
        = list({ u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"," });
    return digits;
}

std::optional<Quantity> quantityFromNumber(int number)
{
    if (number < 1 || number > 3)
        return std::nullopt;
    return static_cast<Quantity>(number);
}

std::optional<Mode> modeFromNumber(int number)
{
    if (number < 1 || number > 2)
        return std::nullopt;
    return static_cast<Mode>(number);
}

} // namespace Units
