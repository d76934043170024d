/*
 * Builds the table with one row per quantity that the screens and the data checker read. build()
 * writes each row out as a literal, stamped() then fills in the fields that repeat the row's
 * quantity or depend on the place of an exercise screen, and all() keeps the finished table, which
 * of() searches. The constants above build() are made at program start and copied into the rows,
 * so all() must not be called from a static initialiser in another source file, which could run
 * before them.
 */
#include "core/Quantities.h"

#include <stdexcept>

namespace {

using Q = Quantity;

// Splits at every separator and keeps empty parts, so a doubled blank would put an empty entry in
// the list and shift the indices the keypads use, and an empty text gives one empty entry instead
// of an empty list. Entries that hold a blank themselves need another separator: "kubieke
// meter|kubieke meters" split at '|' gives two entries, split at the blank it would give three.
QStringList words(const char16_t* text, char16_t separator = u' ')
{
    return QString::fromUtf16(text).split(QChar(separator));
}

// A word the pupil sees. It is kept here in its Dutch source form, marked for translation in the
// context "Quantities"; a screen translates it where it shows it (ui/QuantityText.h).
QString shown(const char* source)
{
    // Callers wrap the literal in QT_TRANSLATE_NOOP themselves because Qt's lupdate tool finds
    // only text written out there, not text that passes through a variable. The text is also the
    // key of its translation, so a change to a caption, even to its leading blanks, needs the
    // translation entry changed with it.
    return QString::fromUtf8(source);
}

// The instructions of the two ways of practising; the keypad rows and the frames of the screens
// that build an amount on the digit keypad.
const QString amountText
    = shown(QT_TRANSLATE_NOOP("Quantities", "Maak het antwoord met de cijferknoppen."));
// Used by the second exercise screen of each quantity, where the keys are units; amountText
// belongs to the first.
const QString unitText
    = shown(QT_TRANSLATE_NOOP("Quantities", "Maak het antwoord met de knoppen."));
// Indices into the digit keypad, not the captions on the keys; index 10 at the end of the row
// means that the keypad must hold at least eleven keys.
const std::vector<int> digitTop { 1, 2, 3, 4, 5, 10 };
// Together with digitTop this places each index from 0 to 10 once; an index missing from both rows
// would leave its key without a place.
const std::vector<int> digitBottom { 6, 7, 8, 9, 0 };
// Shared by the three amount screens and the unit screen of weight, as is chooserLeft: a change
// moves the frame on all four.
const QPoint settingsLeft(1680, 4320);
const QPoint chooserLeft(240, 3840);

// A row's parts carry its quantity; its exercise screens their modes in order, with the digit
// keypad and the quantity's unit keypad.
QuantityRow stamped(QuantityRow row)
{
    // The literals in build() do not set these fields. Copying them from row.quantity keeps a row
    // and its parts from naming different quantities.
    row.units.quantity = row.quantity;
    row.ladder.quantity = row.quantity;
    for (ExerciseKind& kind : row.exercises)
        kind.quantity = row.quantity;
    // The place in the array decides the mode, so the amount screen must stand first in each
    // literal. With the two swapped, frmLengte2 would get Mode::Amount and the digit keypad, while
    // its instruction and key layout are made for choosing a unit.
    row.exercises[0].mode = Mode::Amount;
    row.exercises[0].keypad = Units::digitKeypad();
    row.exercises[1].mode = Mode::Unit;
    // The layouts of the second screen index this list, so its order counts. For length "km hm dam
    // m dm cm mm ," has indices 0 to 7, laid out as 0 to 3 above 4 to 7. For volume ", hl dal l dl
    // cl ml" has only 0 to 6: the top row { -1, 1, 2, 3 } is an empty place, hl, dal and l, and
    // the bottom row { 4, 5, 6, 0 } is dl, cl, ml and the comma.
    row.exercises[1].keypad = row.units.keypad;
    return row;
}

// Designated initialisers must follow the order in which the structs declare their fields, and a
// field left out takes its default: length sets no rarelyUsed, so its ladder has no such label.
// The symbols in units run from milli to kilo, while topRow runs from kilo to milli. The ladder's
// positions count from 1 at the small end: for weight, "mg cg dg g dag hg kg" puts dag at 5 and hg
// at 6, hence rarelyUsedAt { 6, 5 }.
std::array<QuantityRow, Quantities::count> build()
{
    // An everyday unit is worth multiple x 10^exponent base units, and the text beside it must
    // state the same amount: pond is 5 x 10^2 g = 500 g, eetlepel 15 x 10^-3 l = 15 ml, with 10
    // and 20 ml as its other values. everydayUnit() lowers the word before it compares, so entries
    // without keepsCase must be in small letters or they never match. It returns the first hit in
    // row order, so a word listed under two quantities would be found only under the earlier one.
    return { {
        stamped({
            .quantity = Q::Length,
            .units = {
                .name = shown(QT_TRANSLATE_NOOP("Quantities", "lengte")),
                .base = QStringLiteral("meter"),
                .symbols = words(u"mm cm dm m dam hm km"),
                .easy = words(u"km m cm mm"),
                .keypad = words(u"km hm dam m dm cm mm ,"),
            },
            .symbolsInAnyCase = false,
            .menu = { .name = QStringLiteral("cmdOefening1"), .caption = shown(QT_TRANSLATE_NOOP("Quantities", "lengte")),
                .face = 0xFFFF00 },
            .ladder = {
                .name = QStringLiteral("frmSchaal1"),
                .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  ZODIVAD : LENGTEMATEN")),
                .file = QStringLiteral("schaal1.txt"),
                .topRow = words(u"km hm dam m dm cm mm"),
                .designTexts = { shown(QT_TRANSLATE_NOOP("Quantities", "dam = decameter")), shown(QT_TRANSLATE_NOOP("Quantities", "1 dam")), shown(QT_TRANSLATE_NOOP("Quantities", "10 m")) },
                .whatIsMeasured
                = shown(QT_TRANSLATE_NOOP("Quantities", "Bij lengtematen spreken we over een lijn. De lengte van een "
                                 "lijn kan in verschillende eenheden worden uitgedrukt.")),
                .example = shown(QT_TRANSLATE_NOOP("Quantities", "Je kunt bijvoorbeeld de lengte van een zwembad "
                                          "uitdrukken in meters maar ook in centimeters.")),
                .stepRule = shown(QT_TRANSLATE_NOOP("Quantities", "We maken stappen van 10 bij lengtematen : vermenigvuldig met 10 "
 "als je naar rechts gaat en deel door 10 als je naar links gaat.")),
            },
            .exercises = { {
                {
                    .name = QStringLiteral("frmLengte1"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  LENGTEMATEN  1")),
                    .picture = QStringLiteral("lengte1.gif"),
                    .pictureTwips = QRect(5400, 0, 6615, 7695),
                    .solutionPicture = QStringLiteral("maatbalk.gif"),
                    .instruction = amountText,
                    .fileEasy = QStringLiteral("lengte1a.txt"),
                    .fileHard = QStringLiteral("lengte1b.txt"),
                    .keypadTop = digitTop,
                    .keypadBottom = digitBottom,
                    .settingsAt = settingsLeft,
                    .musicChooserAt = chooserLeft,
                },
                {
                    .name = QStringLiteral("frmLengte2"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  LENGTEMATEN  2")),
                    .picture = QStringLiteral("lengte2.gif"),
                    .pictureTwips = QRect(4920, 0, 7095, 7335),
                    .solutionPicture = QStringLiteral("maatbalk.gif"),
                    .instruction = unitText,
                    .fileEasy = QStringLiteral("lengte2a.txt"),
                    .fileHard = QStringLiteral("lengte2b.txt"),
                    .keypadTop = { 0, 1, 2, 3 },
                    .keypadBottom = { 4, 5, 6, 7 },
                    .settingsAt = QPoint(6360, 4320),
                    .musicChooserAt = QPoint(13080, 4080),
                },
            } },
            .examples = { .amount = QStringLiteral("3 m"), .asked = QStringLiteral("cm"),
                .twoUnits = QStringLiteral("3 m 5 cm") },
            .everydayUnits = {}, // lengths are written in the metric units only
        }),
        stamped({
            .quantity = Q::Volume,
            .units = {
                .name = shown(QT_TRANSLATE_NOOP("Quantities", "inhoud")),
                .base = QStringLiteral("liter"),
                .symbols = words(u"ml cl dl l dal hl kl"),
                .easy = words(u"l dl cl ml"),
                .keypad = words(u", hl dal l dl cl ml"),
            },
            .symbolsInAnyCase = true,
            .menu = { .name = QStringLiteral("cmdOefening2"), .caption = shown(QT_TRANSLATE_NOOP("Quantities", "inhoud")),
                .face = 0x00FF00 },
            .ladder = {
                .name = QStringLiteral("frmSchaal2"),
                .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  ZODIVAD : INHOUDSMATEN")),
                .file = QStringLiteral("schaal2.txt"),
                .topRow = words(u"kl hl dal l dl cl ml"),
                .designTexts = { shown(QT_TRANSLATE_NOOP("Quantities", "dal = decaliter")), shown(QT_TRANSLATE_NOOP("Quantities", "1 dal")), shown(QT_TRANSLATE_NOOP("Quantities", "10 l")) },
                .whatIsMeasured
                = shown(QT_TRANSLATE_NOOP("Quantities", "Bij inhoudsmaten spreken we over een inhoud. De inhoud kan "
                                 "in verschillende eenheden worden uitgedrukt.")),
                .example = shown(QT_TRANSLATE_NOOP("Quantities", "Je kunt bijvoorbeeld de inhoud van een zwembad "
                                          "uitdrukken in liters maar ook in centiliters.")),
                .stepRule = shown(QT_TRANSLATE_NOOP("Quantities", "We maken stappen van 10 bij inhoudsmaten : vermenigvuldig met 10 "
 "als je naar rechts gaat en deel door 10 als je naar links gaat.")),
                .rarelyUsed = shown(QT_TRANSLATE_NOOP("Quantities", "de kl (ook wel TON genoemd) wordt weinig gebruikt")),
                .rarelyUsedTwips = QRect(480, 2040, 9375, 495),
                .rarelyUsedAt = { 7 },
            },
            .exercises = { {
                {
                    .name = QStringLiteral("frmInhoud1"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  INHOUDSMATEN  1")),
                    // The two volume screens cross their pictures.
                    .picture = QStringLiteral("inhoud2.gif"),
                    .pictureTwips = QRect(5760, 0, 6015, 7335),
                    .solutionPicture = QStringLiteral("maatbalk2.gif"),
                    .instruction = amountText,
                    .fileEasy = QStringLiteral("inhoud1a.txt"),
                    .fileHard = QStringLiteral("inhoud1b.txt"),
                    .keypadTop = digitTop,
                    .keypadBottom = digitBottom,
                    .settingsAt = settingsLeft,
                    .musicChooserAt = chooserLeft,
                },
                {
                    .name = QStringLiteral("frmInhoud2"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  INHOUDSMATEN  2")),
                    .picture = QStringLiteral("inhoud1.gif"),
                    .pictureTwips = QRect(6240, 240, 4935, 6975),
                    .solutionPicture = QStringLiteral("maatbalk2.gif"),
                    .instruction = unitText,
                    .fileEasy = QStringLiteral("inhoud2a.txt"),
                    .fileHard = QStringLiteral("inhoud2b.txt"),
                    .keypadTop = { -1, 1, 2, 3 },
                    .keypadBottom = { 4, 5, 6, 0 },
                    .settingsAt = QPoint(12600, 2400),
                    .musicChooserAt = QPoint(16080, 5160),
                },
            } },
            .examples = { .amount = QStringLiteral("2 l"), .asked = QStringLiteral("dl"),
                .twoUnits = QStringLiteral("2 l 5 dl") },
            .everydayUnits = {
                { words(u"cc"), 1, -3, QStringLiteral("1 ml") },
                { words(u"kuub kuubs"), 1, 3, QStringLiteral("1000 l") },
                { words(u"kubieke meter|kubieke meters", u'|'), 1, 3, QStringLiteral("1000 l") },
                { words(u"kubieke decimeter|kubieke decimeters", u'|'), 1, 0, QStringLiteral("1 l") },
                { words(u"kubieke centimeter|kubieke centimeters", u'|'), 1, -3,
                    QStringLiteral("1 ml") },
                { words(u"kubieke millimeter|kubieke millimeters", u'|'), 1, -6,
                    QStringLiteral("0,001 ml") },
                { words(u"hm³ hm3"), 1, 9, QStringLiteral("1.000.000.000 l"), true },
                { words(u"dam³ dam3"), 1, 6, QStringLiteral("1.000.000 l"), true },
                { words(u"m³ m3"), 1, 3, QStringLiteral("1000 l"), true },
                { words(u"dm³ dm3"), 1, 0, QStringLiteral("1 l"), true },
                { words(u"cm³ cm3"), 1, -3, QStringLiteral("1 ml"), true },
                { words(u"mm³ mm3"), 1, -6, QStringLiteral("0,001 ml"), true },
                // Kitchen measures, as recipes and teaching pages round them.
                { words(u"eetlepel eetlepels el eetl"), 15, -3, QStringLiteral("15 ml"), false,
                    { 10, 20 } },
                { words(u"theelepel theelepels tl theel"), 5, -3, QStringLiteral("5 ml"), false,
                    { 3 } },
                { words(u"kopje kopjes"), 150, -3, QStringLiteral("150 ml"), false,
                    { 125, 200, 250 } },
                { words(u"glas glazen glaasje glaasjes"), 200, -3, QStringLiteral("200 ml"), false,
                    { 150, 250 } },
            },
        }),
        stamped({
            .quantity = Q::Weight,
            .units = {
                .name = shown(QT_TRANSLATE_NOOP("Quantities", "gewicht")),
                .base = QStringLiteral("gram"),
                .symbols = words(u"mg cg dg g dag hg kg"),
                .easy = words(u"kg g"),
                .keypad = words(u"kg hg dag g dg cg mg ,"),
            },
            .symbolsInAnyCase = false,
            .menu = { .name = QStringLiteral("cmdOefening3"), .caption = shown(QT_TRANSLATE_NOOP("Quantities", "gewicht")),
                .face = 0x00FFFF },
            .ladder = {
                .name = QStringLiteral("frmSchaal3"),
                .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  ZODIVAD : GEWICHTEN")),
                .file = QStringLiteral("schaal3.txt"),
                .topRow = words(u"kg hg dag g dg cg mg"),
                .designTexts = { shown(QT_TRANSLATE_NOOP("Quantities", "dag = decagram")), shown(QT_TRANSLATE_NOOP("Quantities", "1 dag")), shown(QT_TRANSLATE_NOOP("Quantities", "10 g")) },
                .whatIsMeasured
                = shown(QT_TRANSLATE_NOOP("Quantities", "Bij massa spreken we over gewichten. Het gewicht (de massa) "
                                 "van een voorwerp kan in verschillende eenheden worden "
                                 "uitgedrukt.")),
                .example = shown(QT_TRANSLATE_NOOP("Quantities", "Je kunt bijvoorbeeld het gewicht (de massa) van een "
                                          "bloemkool uitdrukken in kilogrammen maar ook in "
                                          "centigrammen.")),
                .stepRule = shown(QT_TRANSLATE_NOOP("Quantities", "We maken stappen van 10 bij gewichten : vermenigvuldig met 10 "
 "als je naar rechts gaat en deel door 10 als je naar links gaat.")),
                .rarelyUsed = shown(QT_TRANSLATE_NOOP("Quantities", "de hg en dag worden weinig gebruikt")),
                .rarelyUsedTwips = QRect(600, 2040, 9255, 495),
                .rarelyUsedAt = { 6, 5 },
            },
            .exercises = { {
                {
                    .name = QStringLiteral("frmMassa1"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  GEWICHTEN  1")),
                    .picture = QStringLiteral("massa1.gif"),
                    .pictureTwips = QRect(5520, 120, 6255, 6975),
                    .solutionPicture = QStringLiteral("maatbalk3.gif"),
                    .instruction = amountText,
                    .fileEasy = QStringLiteral("massa1a.txt"),
                    .fileHard = QStringLiteral("massa1b.txt"),
                    .keypadTop = digitTop,
                    .keypadBottom = digitBottom,
                    .settingsAt = settingsLeft,
                    .musicChooserAt = chooserLeft,
                },
                {
                    .name = QStringLiteral("frmMassa2"),
                    .caption = shown(QT_TRANSLATE_NOOP("Quantities", "  METRIVO  :  GEWICHTEN  2")),
                    .picture = QStringLiteral("massa2.gif"),
                    .pictureTwips = QRect(5280, -120, 6735, 7575),
                    .solutionPicture = QStringLiteral("maatbalk3.gif"),
                    .instruction = unitText,
                    .fileEasy = QStringLiteral("massa2a.txt"),
                    .fileHard = QStringLiteral("massa2b.txt"),
                    .keypadTop = { 0, 1, 2, 3 },
                    .keypadBottom = { 4, 5, 6, 7 },
                    .settingsAt = settingsLeft,
                    .musicChooserAt = chooserLeft,
                },
            } },
            .examples = { .amount = QStringLiteral("3 kg"), .asked = QStringLiteral("g"),
                .twoUnits = QStringLiteral("3 kg 50 g") },
            .everydayUnits = {
                { words(u"ons onsje onsjes"), 1, 2, QStringLiteral("100 g") },
                { words(u"pond ponden pondje pondjes"), 5, 2, QStringLiteral("500 g") },
                { words(u"kilo kilo's kilos kilootje kilootjes"), 1, 3, QStringLiteral("1 kg") },
                { words(u"gr"), 1, 0, QStringLiteral("1 g") },
                { words(u"ton tonnen"), 1, 6, QStringLiteral("1000 kg") },
                { words(u"t"), 1, 6, QStringLiteral("1000 kg"), true },
            },
        }),
    } };
}

} // namespace

namespace Quantities {

const std::array<QuantityRow, count>& all()
{
    // Built on the first call and kept until the program ends, so references into the table stay
    // valid and later calls cost no rebuild. The language makes this initialisation happen once
    // even when threads call together. The rows hold the Dutch source texts, so a change of
    // language needs no new table.
    static const std::array<QuantityRow, count> rows = build();
    return rows;
}

// Searches by the quantity field and not by index, so it depends neither on the numbers of the
// enum nor on the order of the rows. The result refers into the table of all() and outlives the
// call.
const QuantityRow& of(Quantity quantity)
{
    for (const QuantityRow& row : all()) {
        // With two rows for one quantity the first would be returned and the second stay out of
        // reach here.
        if (row.quantity == quantity)
            return row;
    }
    // Reached for a value that has no row, such as an enumerator added without extending build().
    // A reference cannot stand for "none", so the failure is thrown; it is no FatalError, and a
    // handler for that type alone does not catch it.
    throw std::out_of_range("no such quantity");
}

} // namespace Quantities
