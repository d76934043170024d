/*
 * Holds a number as a whole mantissa and a power of ten, so sums, products and comparisons stay
 * exact. Parsing, adding and multiplying end in normalised(), the form that equality and isPlain()
 * rely on. An overflow gives nullopt, not a rounded value.
 */
#include "Decimal.h"

namespace {

Decimal normalised(qint64 mantissa, int exponent)
{
    // Zero must leave here: 0 % 10 is 0, so the loop below would never end.
    if (mantissa == 0)
        return {};
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    return { mantissa, exponent };
}

} // namespace

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma == 0 || comma == text.size() - 1 || text.count(u',') > 1 || text.isEmpty())
        return std::nullopt;
    qint64 mantissa = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u',')
            continue;
        // Leading zeros count towards the 15 as well; the cap keeps the mantissa within qint64.
        if (c < u'0' || c > u'9' || ++digits > 15)
            return std::nullopt;
        mantissa = mantissa * 10 + (c.unicode() - u'0');
    }
    // "2,50" gives 250 with 2 decimals, normalised to 25 and -1; text() writes that as "2,5", so
    // isPlain() refuses "2,50".
    const int decimals = comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
    return normalised(mantissa, -decimals);
}

bool Decimal::isPlain(const QString& text)
{
    const std::optional<Decimal> value = parse(text);
    return value && value->text() == text;
}

Decimal Decimal::shifted(int power) const
{
    return mantissa == 0 ? Decimal {} : Decimal { mantissa, exponent + power };
}

std::optional<Decimal> Decimal::plus(const Decimal& other) const
{
    const Decimal& low = exponent <= other.exponent ? *this : other;
    const Decimal& high = exponent <= other.exponent ? other : *this;
    qint64 scaled = high.mantissa;
    // Brings the higher exponent down to the lower: in 300 + 2,5 the 3 grows to 3000, and 3000 +
    // 25 at exponent -1 is 302,5.
    for (int i = low.exponent; i < high.exponent; ++i) {
        if (__builtin_mul_overflow(scaled, qint64(10), &scaled))
            return std::nullopt;
    }
    qint64 sum = 0;
    if (__builtin_add_overflow(scaled, low.mantissa, &sum))
        return std::nullopt;
    return normalised(sum, low.exponent);
}

QString Decimal::text() const
{
    QString digits = QString::number(mantissa);
    if (exponent >= 0)
        return digits + QString(exponent, u'0');
    const int decimals = -exponent;
    // Pads until a digit stands before the comma: 5 at exponent -2 becomes 005, then 0,05.
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, u'0') + digits;
    return digits.left(digits.size() - decimals) + u',' + digits.right(decimals);
}

std::optional<Decimal> Decimal::times(const Decimal& other) const
{
    qint64 product = 0;
    if (__builtin_mul_overflow(mantissa, other.mantissa, &product))
        return std::nullopt;
    return normalised(product, exponent + other.exponent);
}

std::optional<int> Decimal::compare(const Decimal& other) const
{
    const std::optional<Decimal> difference = plus({ -other.mantissa, other.exponent });
    if (!difference)
        return std::nullopt;
    return difference->mantissa < 0 ? -1 : difference->mantissa > 0 ? 1 : 0;
}
