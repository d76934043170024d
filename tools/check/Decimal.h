#pragma once

#include <QString>

#include <optional>

// An exact decimal number, mantissa x 10^exponent, as the question files write them ("2,5",
// "305"). Used to recompute conversions without floating point: changing the unit only moves
// the exponent. Always normalised (no trailing zero in the mantissa; zero has exponent 0), so two
// equal values compare equal member by member.
struct Decimal {
    qint64 mantissa = 0;
    int exponent = 0;

    // Digits with at most one "," between digits; at most 15 digits. Leading and trailing zeros
    // are accepted here (see isPlain). Anything else: nullopt.
    static std::optional<Decimal> parse(const QString& text);
    // True when text is the one plain form of its value: what text() gives back.
    static bool isPlain(const QString& text);

    // value x 10^power.
    Decimal shifted(int power) const;
    // The sum, or nullopt when it does not fit in 18 digits.
    std::optional<Decimal> plus(const Decimal& other) const;
    // The product, or nullopt when it does not fit in 18 digits.
    std::optional<Decimal> times(const Decimal& other) const;
    // Negative, zero or positive as this value is below, equal to or above other; nullopt when
    // the difference does not fit in 18 digits.
    std::optional<int> compare(const Decimal& other) const;
    // The plain form: "0,05", "250", "3,4"; no leading zeros except "0,", no trailing zeros after
    // the comma, no thousands separator.
    QString text() const;

    bool operator==(const Decimal&) const = default;
};
