#include "info/LadderKind.h"

namespace {

QStringList split(const char16_t* text, char16_t separator)
{
    return QString::fromUtf16(text).split(QChar(separator));
}

QString rule(const QString& kind)
{
    return QStringLiteral("We maken stappen van 10 bij %1 : vermenigvuldig met 10 als je naar "
                          "rechts gaat en deel door 10 als je naar links gaat.")
        .arg(kind);
}

} // namespace

namespace LadderKinds {

const std::array<LadderKind, 3>& all()
{
    static const std::array<LadderKind, 3> kinds { {
        {
            .name = QStringLiteral("frmSchaal1"),
            .quantity = Quantity::Length,
            .caption = QStringLiteral("  ZODIVAD : LENGTEMATEN"),
            .file = QStringLiteral("schaal1.txt"),
            .topRow = split(u"km hm dam m dm cm mm", u' '),
            .designTexts = split(u"dam = decameter|1 dam|10 m", u'|'),
            .whatIsMeasured
            = QStringLiteral("Bij lengtematen spreken we over een lijn. De lengte van een "
                             "lijn kan in verschillende eenheden worden uitgedrukt."),
            .example = QStringLiteral("Je kunt bijvoorbeeld de lengte van een zwembad uitdrukken "
                                      "in meters maar ook in centimeters."),
            .stepRule = rule(QStringLiteral("lengtematen")),
            .lblGebruikt = QString(),
            .lblGebruiktTwips = QRect(),
            .lblGebruiktAt = {},
        },
        {
            .name = QStringLiteral("frmSchaal2"),
            .quantity = Quantity::Volume,
            .caption = QStringLiteral("  ZODIVAD : INHOUDSMATEN"),
            .file = QStringLiteral("schaal2.txt"),
            .topRow = split(u"kl hl dal l dl cl ml", u' '),
            .designTexts = split(u"dal = decaliter|1 dal|10 l", u'|'),
            .whatIsMeasured
            = QStringLiteral("Bij inhoudsmaten spreken we over een inhoud. De inhoud kan "
                             "in verschillende eenheden worden uitgedrukt."),
            .example = QStringLiteral("Je kunt bijvoorbeeld de inhoud van een zwembad uitdrukken "
                                      "in liters maar ook in centiliters."),
            .stepRule = rule(QStringLiteral("inhoudsmaten")),
            .lblGebruikt = QStringLiteral("de kl (ook wel TON genoemd) wordt weinig gebruikt"),
            .lblGebruiktTwips = QRect(480, 2040, 9375, 495),
            .lblGebruiktAt = { 7 },
        },
        {
            .name = QStringLiteral("frmSchaal3"),
            .quantity = Quantity::Weight,
            .caption = QStringLiteral("  ZODIVAD : GEWICHTEN"),
            .file = QStringLiteral("schaal3.txt"),
            .topRow = split(u"kg hg dag g dg cg mg", u' '),
            .designTexts = split(u"dag = decagram|1 dag|10 g", u'|'),
            .whatIsMeasured
            = QStringLiteral("Bij massa spreken we over gewichten. Het gewicht (de massa) "
                             "van een voorwerp kan in verschillende eenheden worden "
                             "uitgedrukt."),
            .example = QStringLiteral("Je kunt bijvoorbeeld het gewicht (de massa) van een "
                                      "bloemkool uitdrukken in kilogrammen maar ook in "
                                      "centigrammen."),
            .stepRule = rule(QStringLiteral("gewichten")),
            .lblGebruikt = QStringLiteral("de hg en dag worden weinig gebruikt"),
            .lblGebruiktTwips = QRect(600, 2040, 9255, 495),
            .lblGebruiktAt = { 6, 5 },
        },
    } };
    return kinds;
}

const LadderKind& of(Quantity quantity)
{
    return all()[static_cast<std::size_t>(number(quantity) - 1)];
}

QString whyConvert()
{
    return QStringLiteral("Het is belangrijk dat je de ene eenheid om kunt zetten in de andere "
                          "want anders kun je geen berekeningen uitvoeren.");
}

} // namespace LadderKinds
