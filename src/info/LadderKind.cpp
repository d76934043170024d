#include "info/LadderKind.h"

namespace LadderKinds {

QString whyConvert()
{
    // Shown, like the table's ladder words, through QuantityText::shown.
    return QString::fromUtf8(QT_TRANSLATE_NOOP("Quantities",
        "Het is belangrijk dat je de ene eenheid om kunt zetten "
        "in de andere want anders kun je geen berekeningen "
        "uitvoeren."));
}

} // namespace LadderKinds
