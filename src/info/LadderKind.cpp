#include "info/LadderKind.h"

#include <stdexcept>

namespace LadderKinds {

const std::array<LadderKind, Quantities::count>& all()
{
    static const std::array<LadderKind, Quantities::count> kinds = [] {
        std::array<LadderKind, Quantities::count> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = Quantities::all()[i].ladder;
        return out;
    }();
    return kinds;
}

const LadderKind& of(Quantity quantity)
{
    for (const LadderKind& kind : all()) {
        if (kind.quantity == quantity)
            return kind;
    }
    throw std::out_of_range("no ladder for this quantity");
}

QString whyConvert()
{
    // Shown, like the table's ladder words, through QuantityText::shown.
    return QString::fromUtf8(QT_TRANSLATE_NOOP("Quantities",
        "Het is belangrijk dat je de ene eenheid om kunt zetten "
        "in de andere want anders kun je geen berekeningen "
        "uitvoeren."));
}

} // namespace LadderKinds
