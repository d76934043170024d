#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The quantities the program practises, numbered as in the given names of their controls and
// screens (cmdOefening1, frmSchaal1: 1 length, 2 volume, 3 weight). Each is one row of
// core/Quantities.h.
enum class Quantity { Length = 1, Volume = 2, Weight = 3 };

// The two ways of practising: 1 build the amount on a digit keypad, 2 pick the unit on a unit
// keypad.
enum class Mode { Amount = 1, Unit = 2 };

// The seven units of a quantity, smallest first: the index minus 3 is the power of ten of the base
// unit (mm = 10^-3 m). Part of the quantity's row (core/Quantities.h); shared by the screens and
// the data checker.
struct QuantityUnits {
    Quantity quantity {}; // set from the quantity's row
    QString name; // "lengte", "inhoud", "gewicht"; a screen shows it through QuantityText::shown
    QString base; // "meter", "liter", "gram"
    QStringList symbols; // mm cm dm m dam hm km (and the like), smallest first
    QStringList easy; // the everyday units the easy question files keep to
    // Captions of the unit keypad of "de maten zoeken", by key index; "," is the decimal comma.
    QStringList keypad;

    // The power of ten of a symbol relative to the base unit; nothing for an unknown symbol.
    std::optional<int> exponent(const QString& symbol) const;
    // The same for a unit as a teacher may write it in a question: the symbol, or the full name
    // in any case, also in the plural ("centimeter", "Centimeters", "grammen").
    std::optional<int> exponentOfWord(const QString& word) const;
    // The unit's full name at a ladder position 1 (smallest) to 7: "millimeter" ... "kilometer".
    QString fullName(int position) const;
};

namespace Units {

// The units of the quantity's row.
const QuantityUnits& of(Quantity quantity);
// Captions of the digit keypad of "de afmetingen zoeken", by key index: 0 to 9 and ",".
const QStringList& digitKeypad();

} // namespace Units

inline int number(Quantity q)
{
    return static_cast<int>(q);
}
inline int number(Mode m)
{
    return static_cast<int>(m);
}
