// metrivo-check. Reading the questions: the phrasings teachers and worksheets write, each
// recomputed; numbers in words; the examples in the README.

#include "CheckSupport.h"
#include "DataCheck.h"
#include "Decimal.h"
#include "core/QuestionGrammar.h"
#include "exercise/ExerciseKind.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace CheckSupport;

class CheckReadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void naturalPhrasings();
    void worksheetPhrasings_data();
    void worksheetPhrasings();
    void readmeExamples();
    void numberWords_data();
    void numberWords();
};

// Sixty questions in the phrasings a teacher writes, in UTF-8 with LF line ends, one of them
// wrong: that one is the only fout, and the encoding and line ends are the only warnings.
void CheckReadingTest::naturalPhrasings()
{
    struct Form {
        const char* text; // {n}: the amount in m, {a}: the answer
        int per; // the answer is n x per + plus
        int plus;
    };
    // The amount is always in metres, so per and plus are enough for the answer: "{n}m 5 cm" with
    // n = 4 gives 4 x 100 + 5 = 405. Each form comes back at least four times in the sixty lines,
    // with other amounts.
    const Form forms[] = {
        { "{n} m = |{a}|cm", 100, 0 },
        { "{n} m=|{a}|cm", 100, 0 },
        { "Hoeveel cm is {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm is {n} m ?|{a}|cm", 100, 0 },
        { "Hoeveel cm zit er in {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm zitten er in {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm zijn {n} m?|{a}|cm", 100, 0 },
        { "Hoeveel cm is gelijk aan {n} m?|{a}|cm", 100, 0 },
        { "{n} m is gelijk aan|{a}|cm", 100, 0 },
        { "Hoeveel is {n} m in cm?|{a}|cm", 100, 0 },
        { "{n}m 5 cm =|{a}|cm", 100, 5 },
        { "{n} m en 5 mm is gelijk aan|{a}|mm", 1000, 5 },
        { "Hoeveel centimeter is {n} meter?|{a}|cm", 100, 0 },
    };
    QByteArrayList lines;
    // n is the line number and the amount as well, which keeps the questions different from each
    // other; a repeated question would bring a warning of its own.
    for (int n = 1; n <= DataCheck::questionLines; ++n) {
        const Form& form = forms[n % std::size(forms)];
        const int answer = n * form.per + form.plus + (n == 37 ? 1 : 0);
        lines << QString::fromLatin1(form.text)
                     .replace(QStringLiteral("{n}"), QString::number(n))
                     .replace(QStringLiteral("{a}"), QString::number(answer))
                     .toUtf8();
    }
    lines[59] = "13.000 m =|13|km"; // 13 km: thousands points in the question
    lines[58] = "Hoeveel cm is twee\xC3\xABnzestig meter?|6200|cm"; // a number in words
    const QList<DataCheck::Problem> problems = checkLengthEasyFile(lines.join('\n') + '\n');
    const QStringList got = texts(problems);
    // The counts are as important as the text: a right line misread as wrong would raise this one,
    // and a form the checker does not know would raise the number of warnings below.
    QCOMPARE(DataCheck::count(problems, DataCheck::Severity::Error), 1);
    QVERIFY2(got.contains(
                 QStringLiteral("lengte1a.txt:37: fout: het antwoord klopt niet: 37 m en 5 mm is "
                                "37005 mm, niet 37006 mm (schrijf 37005)")),
        qPrintable(got.join(u'\n')));
    // One warning for the encoding and one for the line ends, each told once for the file and not
    // for every line.
    QVERIFY2(
        DataCheck::count(problems, DataCheck::Severity::Warning) == 2, qPrintable(got.join(u'\n')));
}

// Lines in the ways worksheets and teaching sites write them, each recomputed: a right one gives
// no finding beyond the level policy of its file, a wrong one the right correction.
void CheckReadingTest::worksheetPhrasings_data()
{
    // The file decides the quantity, the level and whether the pupil types an amount or picks a
    // unit, so the same line may be judged otherwise in another file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("findings"); // substrings of line 1's findings, all of them

    // The line goes into the file as UTF-8 bytes. An empty list of findings means that the
    // question must be read and its answer found right.
    const auto row = [](const char* name, const char* file, const char* line,
                         std::initializer_list<const char*> findings) {
        QStringList f;
        for (const char* text : findings)
            f << QString::fromUtf8(text);
        QTest::newRow(name) << QString::fromLatin1(file) << QByteArray(line) << f;
    };
    // Volume symbols in any letter case, told once.
    row("capital L", "inhoud1a.txt", "Hoeveel dL gaan er in 4 L?|40|dl",
        { "waarschuwing: ik lees \"dL\" als dl", "waarschuwing: ik lees \"L\" als l" });
    // 250 l is 2,5 hl. "hL" stands in the question and beside the answer box but is told once, and
    // the asked unit comes before the unit of the amount.
    row("capital L beside the answer box", "inhoud1b.txt", "Hoeveel hL is 250 L?|2,5|hL",
        { "ik lees \"hL\" als hl", "ik lees \"L\" als l" });
    row("daL and kL", "inhoud1b.txt", "1 kL = ..... daL|100|dal",
        { "ik lees \"daL\" als dal", "ik lees \"kL\" als kl" });
    // Reading the capital does not stop the recomputing: 3 L is 300 cl, so the wrong answer still
    // gives its fout after the two warnings.
    row("capital L, wrong answer", "inhoud1a.txt", "Hoeveel cL gaat er in 3 L?|30|cl",
        { "ik lees \"cL\" als cl", "ik lees \"L\" als l",
            "fout: het antwoord klopt niet: 3 L is 300 cl, niet 30 cl (schrijf 300)" });
    // Here the letter case does matter. 100 cl is right for 1 L, but the pupil picks from buttons
    // and these say "cl".
    row("capital L as the answer to pick", "inhoud2a.txt", "1 L is evenveel als|100|cL",
        { "ik lees \"L\" als l",
            "fout: het antwoord \"cL\" staat niet op de knoppen van dit scherm (daar staat "
            "cl): schrijf cl" });
    // 4000 would be right for 4 km, yet a length unit in capitals is not read; the line is left
    // alone with advice and gets no fout.
    row("length keeps its case", "lengte1a.txt", "4 KM =|4000|m",
        { "waarschuwing: niet nagerekend: \"KM\" in de vraag is geen eenheid van lengte; "
          "schrijf km (met kleine letters)" });
    // "Hoeveel X zit/gaat in Y", with or without "er"; "Y is hoeveel X".
    row("zit in without er", "massa1a.txt", "Hoeveel gram zit in 6 kilogram?|6000|g", {});
    row("gaan in without er", "inhoud1a.txt", "Hoeveel ml gaan in 5 l?|5000|ml", {});
    row("past er in", "inhoud1a.txt", "Hoeveel cl past er in 2 l?|200|cl", {});
    row("only in", "lengte1a.txt", "Hoeveel mm in 9 cm?|90|mm", {});
    row("is hoeveel", "inhoud1a.txt", "2 liter is hoeveel ml?|2000|ml", {});
    row("= hoeveel, wrong answer", "lengte1a.txt", "8 m = hoeveel cm?|80|cm",
        { "fout: het antwoord klopt niet: 8 m is 800 cm, niet 80 cm (schrijf 800)" });
    // Two separate findings: 5 kg is already in the unit of the answer, and the question asks for
    // g.
    row("is hoeveel asks another unit", "massa1a.txt", "5 kg is hoeveel g?|5|kg",
        { "de vraag staat al in \"kg\"",
            "fout: de vraag vraagt naar \"g\", maar het antwoord staat in \"kg\"" });
    // Simple fractions and number words.
    row("1/2", "lengte1a.txt", "1/2 meter =|50|cm", {});
    row("3/4", "massa1a.txt", "3/4 kg =|750|g", {});
    row("1/4 in a question", "inhoud1a.txt", "Hoeveel ml is 1/4 liter?|250|ml", {});
    // A whole number, a blank and a fraction make one number: 2 1/2 m is 2,5 m, so 250 cm.
    row("mixed number", "lengte1a.txt", "2 1/2 m =|250|cm", {});
    row("half sign", "inhoud1a.txt", "½ liter =|50|cl", {});
    row("quarter sign after a number", "massa1a.txt", "1¼ kg =|1250|g", {});
    row("three quarters sign", "inhoud1a.txt", "¾ l = …… ml|750|ml", {});
    row("een half", "lengte1a.txt", "een half meter =|50|cm", {});
    row("een halve", "inhoud1a.txt", "Hoeveel dl is een halve liter?|5|dl", {});
    // A number in one word: 1,5 x 1000 = 1500 g.
    row("anderhalve", "massa1a.txt", "anderhalve kilogram =|1500|g", {});
    row("een", "massa1a.txt", "Hoeveel gram zit er in een kilogram?|1000|g", {});
    row("fraction, wrong answer", "massa1a.txt", "¼ kg =|25|g",
        { "fout: het antwoord klopt niet: ¼ kg is 250 g, niet 25 g (schrijf 250)" });
    // One third has no end as a decimal number, so there is no exact answer to hold 33 against;
    // the line is left alone and not called wrong.
    row("a third does not end", "lengte1a.txt", "1/3 m =|33|cm",
        { "waarschuwing: niet nagerekend: \"1/3\" in de vraag is geen getal; die breuk" });
    // Worksheet gaps.
    row("dots glued to the unit", "lengte1b.txt", "40 km = .....m ?|40000|m", {});
    row("ellipsis and a unit", "inhoud1b.txt", "3 liter = ……… cl|300|cl", {});
    // The gap names no unit, so the one beside the answer box is used: 7 kg is 7000 g.
    row("underscores, no unit", "massa1a.txt", "7 kg = ____|7000|g", {});
    row("three dots", "lengte1a.txt", "5 m = ... cm|500|cm", {});
    // The two sides are swapped: the asked unit stands before the = and the amount after it.
    row("gap first", "lengte1a.txt", "…… cm = 2 m|200|cm", {});
    row("gap with is", "inhoud1a.txt", "4 l is ..... dl|40|dl", {});
    row("gap, wrong answer", "lengte1b.txt", "30 km = .....m ?|3000|m",
        { "fout: het antwoord klopt niet: 30 km is 30000 m, niet 3000 m (schrijf 30000)" });
    // 2 l is indeed 200 cl; the fout is that the gap asks for dl while the answer box says cl.
    row("gap unit other than the answer's", "inhoud1a.txt", "2 l = ….. dl|200|cl",
        { "vraagt naar \"dl\", maar het antwoord staat in \"cl\"" });
    // Estimates, also with a number in them.
    row("estimate with a number", "lengte1a.txt", "Een rij van 10 fietsen is ongeveer …|15|m",
        { "waarschuwing: schatting, niet nagerekend" });
    row("estimate with schat", "massa2a.txt", "Schat: een tas met 3 boeken weegt|2|kg",
        { "waarschuwing: schatting, niet nagerekend" });
    // An estimate without digits gives nothing to recompute and no warning, unlike the two rows
    // above that hold a number.
    row("estimate without digits", "inhoud2a.txt", "Een gieter bevat ongeveer …|6|l", {});
    // Advice in the file's own quantity.
    row("advice for weight", "massa1b.txt", "Reken om: 2,5 kg|2500|g",
        { "waarschuwing: niet nagerekend: metrivo-check kent deze vorm niet (de leerling krijgt "
          "de vraag wel); om na te laten rekenen: schrijf \"3 kg =\" of \"Hoeveel g is 3 "
          "kg?\"" });
    // The advice follows the screen as well as the quantity: where the unit is picked it shows the
    // "is evenveel als" form, not a question with "Hoeveel".
    row("advice for volume, unit screen", "inhoud2b.txt", "Reken om: 2,5 l|25|dl",
        { "schrijf \"2 l is evenveel als\"" });
    // 3050 g is right, so the order is the only finding, with an example in units of weight.
    row("order advice for weight", "massa1b.txt", "50 g 3 kg =|3050|g", { "(zoals 3 kg 50 g)" });
    // Units from daily life: ons 100 g, pond 500 g, kilo, gr, cc, kuub; small and plural.
    row("ons", "massa1a.txt", "3 ons = ….. g|300|g", {});
    row("onsje", "massa1a.txt", "Hoeveel gram is een onsje?|100|g", {});
    row("pond", "massa1a.txt", "4 pond =|2000|g", {});
    // With 500 g to the pond, 3 pond is 1500 g; 1000 would be the answer for 2.
    row("pond, wrong answer", "massa1a.txt", "3 pond =|1000|g",
        { "fout: het antwoord klopt niet: 3 pond is 1500 g, niet 1000 g (schrijf 1500)" });
    row("pondjes", "massa1b.txt", "3 pondjes = ..... kg|1,5|kg", {});
    row("kilo's", "massa1a.txt", "Hoeveel g zit er in 5 kilo's?|5000|g", {});
    // "gr" is understood inside a question, 750 g is 0,75 kg. Beside the answer box it is refused,
    // as a row further down shows.
    row("gr", "massa1b.txt", "750 gr =|0,75|kg", {});
    row("cc", "inhoud1b.txt", "250 cc = ….. dl|2,5|dl", {});
    row("kuub", "inhoud1b.txt", "3 kuub =|3000|l", {});
    // 1 pond is 500 g, which is 5 hg or 50 dag. The number 5 stays and the unit is corrected.
    row("pond on the unit screen, wrong unit", "massa2a.txt", "1 pond is evenveel als|5|dag",
        { "fout: het antwoord klopt niet: 1 pond is evenveel als 5 hg, niet 5 dag (schrijf hg)" });
    // Everyday names belong to one quantity: "kilo" is known for weight and means nothing in a
    // file about length.
    row("everyday unit in another quantity", "lengte1a.txt", "2 kilo =|2000|m",
        { "waarschuwing: niet nagerekend: \"kilo\" in de vraag is geen eenheid van lengte" });
    row("everyday unit beside the answer box", "massa1a.txt", "2 kg =|2000|gr",
        { "waarschuwing: niet nagerekend: \"gr\" achter het antwoordvak is geen eenheid van "
          "gewicht; schrijf g" });
    // Cubic units, linked to the litre.
    row("dm³", "inhoud1b.txt", "4 dm³ = ….. l|4|l", {});
    row("dm3", "inhoud1b.txt", "Hoeveel liter is 6 dm3?|6|l", {});
    row("cm³", "inhoud1b.txt", "Hoeveel ml is 40 cm³?|40|ml", {});
    row("m³", "inhoud1b.txt", "2 m³ =|2000|l", {});
    row("m3, wrong answer", "inhoud1b.txt", "5 m3 = ..... l|500|l",
        { "fout: het antwoord klopt niet: 5 m3 is 5000 l, niet 500 l (schrijf 5000)" });
    // 1000 mm³ is 1 cm³ and so 1 ml, which makes 3000 mm³ 3 ml.
    row("mm³", "inhoud1b.txt", "3000 mm³ =|3|ml", {});
    row("kubieke meter", "inhoud1b.txt", "Hoeveel liter is 1 kubieke meter?|1000|l", {});
    row("kubieke centimeter", "inhoud1b.txt", "8 kubieke centimeter =|8|ml", {});
    // cm³ and ml are the same size, so asking for one and answering in the other is no conflict: 2
    // l is 2000 of either.
    row("cubic unit asked, answer in the same size", "inhoud1b.txt", "Hoeveel cm³ is 2 l?|2000|ml",
        {});
    // 200 cl is the right amount for 2 l, but a cl is ten times a cm³, so it does not answer what
    // is asked.
    row("cubic unit asked, answer in another", "inhoud1b.txt", "Hoeveel cm³ is 2 l?|200|cl",
        { "fout: de vraag vraagt naar \"cm³\", maar het antwoord staat in \"cl\"" });
    // The thing counted after the amount is left alone; a word that stops the reading is named.
    row("deciliter melk", "inhoud1a.txt", "6 deciliter melk =|600|ml", {});
    row("kilo appels", "massa1a.txt", "2 kilo appels =|2000|g", {});
    row("half pond koffie", "massa1a.txt", "half pond koffie =|250|g", {});
    // The correction repeats the amount without the thing counted: "half pond", not "half pond
    // koffie".
    row("half pond koffie, wrong answer", "massa1a.txt", "half pond koffie =|500|g",
        { "fout: het antwoord klopt niet: half pond is 250 g, niet 500 g (schrijf 250)" });
    row("thing in a question", "inhoud1a.txt", "Hoeveel ml is 2 liter limonade?|2000|ml", {});
    row("thing after the asked unit", "inhoud1a.txt", "Hoeveel liter melk is 6 dl?|0,6|l", {});
    // 300 would fit if "meer" were skipped like "melk" above, but the word changes what is asked.
    // Words that alter the sum must stop the reading.
    row("a difference is not recomputed", "lengte1a.txt", "Hoeveel cm meer is 3 m?|300|cm",
        { "waarschuwing: niet nagerekend: metrivo-check kent deze vorm niet" });
    row("a word where the unit belongs", "inhoud1a.txt", "3 pakken sap =|3|l",
        { "waarschuwing: niet nagerekend: \"pakken\" in de vraag is geen eenheid van inhoud" });
    // The answer takes 45 as centimetres, but nothing in the line says so. The blank makes the
    // difference: written together, as in "1m80" further down, the number is read as centimetres.
    row("a number without a unit", "lengte1a.txt", "3 m 45 =|345|cm",
        { "waarschuwing: niet nagerekend: bij \"45\" houdt het lezen van de hoeveelheid \"3 m "
          "45\" op; schrijf elk getal met zijn eenheid erachter (zoals 3 m 5 cm)" });
    // Although 5000 - 500 = 4500 is right, a sum worded this way is not worked out; the word where
    // the reading stops is named.
    row("a sum is no thing counted", "massa1a.txt", "5 kilo minder dan een pond =|4500|g",
        { "waarschuwing: niet nagerekend: bij \"minder\" houdt het lezen" });
    row("a word before the amount", "lengte1a.txt", "ruim 3 m =|300|cm",
        { "waarschuwing: niet nagerekend: bij \"ruim\" houdt het lezen" });
    // Number words and amounts in two units.
    row("twee en een half ons", "massa1b.txt", "twee en een half ons =|250|g", {});
    row("drie kwart liter", "inhoud1a.txt", "drie kwart liter =|75|cl", {});
    // 2,5 l is 25 dl; the number is one word with an ë in it, which tests the decoding of the line
    // as well.
    row("tweeënhalve liter", "inhoud1b.txt", "tweeënhalve liter = ….. dl|25|dl", {});
    row("vijfentwintig", "lengte1a.txt", "Hoeveel cm is vijfentwintig meter?|2500|cm", {});
    row("honderd", "lengte1a.txt", "honderd cm =|1|m", {});
    row("anderhalf pond", "massa1a.txt", "anderhalf pond =|750|g", {});
    row("number words, wrong answer", "massa1a.txt", "drie en een half kilo =|350|g",
        { "fout: het antwoord klopt niet: drie en een half kilo is 3500 g, niet 350 g (schrijf "
          "3500)" });
    // Two quarters would be 0,5 m, so 50 is not wrong, but "twee kwart" is not accepted as a
    // number; numberWords_data holds the same rule.
    row("words that are no number", "lengte1a.txt", "twee kwart meter =|50|cm",
        { "waarschuwing: niet nagerekend: \"twee kwart\" in de vraag is geen getal" });
    row("metres and centimetres", "lengte1b.txt", "3 m 45 cm =|345|cm", {});
    // 2000 + 300 = 2300 g; the answer 2030 has the 300 in the wrong place.
    row("kilograms and grams, wrong answer", "massa1b.txt", "2 kg 300 g =|2030|g",
        { "fout: het antwoord klopt niet: 2 kg 300 g is 2300 g, niet 2030 g (schrijf 2300)" });
    // Two everyday units in one amount are added: 500 + 200 = 700 g.
    row("pond and ons", "massa1b.txt", "1 pond 2 ons =|700|g", {});
    row("komt overeen met", "inhoud1a.txt", "Een liter komt overeen met|1000|ml", {});
    // Tons, large cubic units and volume symbols with a capital, as transport rules, brewers and
    // chemistry courses write them.
    row("ton", "massa1b.txt", "Een vrachtwagen laadt 12 ton. Hoeveel kg is dat?|12000|kg", {});
    row("t, wrong answer", "massa1b.txt", "3,5 t = ..... kg|350|kg",
        { "fout: het antwoord klopt niet: 3,5 t is 3500 kg, niet 350 kg (schrijf 3500)" });
    // 1 dam³ is 1000 m³, or 1000000 l. So 2 dam³ is 2000000 l, which is 20000 hl.
    row("dam³", "inhoud1b.txt", "2 dam³ = ….. hl|20000|hl", {});
    // 1 hm³ is 1000000 m³, and 1 m³ is 1 kl. The answer is a factor of ten too small.
    row("hm³, wrong answer", "inhoud1b.txt", "Hoeveel kl is 1 hm³?|100000|kl",
        { "fout: het antwoord klopt niet: 1 hm³ is 1000000 kl, niet 100000 kl (schrijf "
          "1000000)" });
    row("Hl as a brewer writes it", "inhoud1b.txt", "Een vat van 1,5 Hl =|150|l",
        { "ik lees \"Hl\" als hl" });
    row("mL", "inhoud1a.txt", "Hoeveel mL is 2 L?|2000|ml",
        { "ik lees \"mL\" als ml", "ik lees \"L\" als l" });
    // Kitchen measures: recomputed by rule of thumb, never a fout.
    row("eetlepel", "inhoud1a.txt", "3 eetlepels olie =|45|ml", {});
    // The answer fits a spoon of 10 ml while the checker takes 15. Both sizes are in use, so the
    // warning names the two and does not correct the teacher.
    row("eetlepel at another common value", "inhoud1a.txt", "Een eetlepel staat gelijk aan|10|ml",
        { "waarschuwing: keukenmaat: het antwoord rekent met 1 eetlepel = 10 ml; metrivo-check "
          "rekent met 1 eetlepel = 15 ml. Beide zijn gangbaar" });
    // 2 x 5 = 10 ml, so 100 fits no common spoon. Even this stays a warning, because a kitchen
    // measure has no exact size.
    row("theelepel, far off", "inhoud1a.txt", "2 theelepels =|100|ml",
        { "waarschuwing: keukenmaat, gerekend als schatting: met 1 theelepel = 5 ml is 2 "
          "theelepels ongeveer 10 ml, niet 100 ml" });
    row("kopje", "inhoud1b.txt", "2 kopjes melk = ….. dl|3|dl", {});
    // 1 l over 4 glasses is 250 ml each; the finding works back from the answer to the size the
    // teacher used.
    row("glas at another common value", "inhoud1b.txt", "4 glazen water = ….. l|1|l",
        { "keukenmaat: het antwoord rekent met 1 glas = 250 ml" });
    // Numbers as pages print them.
    row("thousands blank", "massa1b.txt", "4 250 kg = ..... t|4,25|t",
        { "waarschuwing: niet nagerekend: \"t\" achter het antwoordvak" });
    // The blank groups the digits: 12000 g is 12 kg, not an amount of 12 followed by a second
    // number.
    row("thousands blank, grams", "massa1a.txt", "Hoeveel kg is 12 000 g?|12|kg", {});
    row("thin space, wrong answer", "lengte1b.txt", "2\u2009500 m = ….. km|25|km",
        { "fout: het antwoord klopt niet: 2 500 m is 2,5 km, niet 25 km (schrijf 2,5)" });
    // The dot belongs to the shortened unit and does not end the sentence; "boter" after it is
    // skipped as the thing counted.
    row("dot after the unit", "massa1a.txt", "250 gr. boter =|250|g", {});
    row("unit glued to the number", "inhoud1a.txt", "33cl =|330|ml", {});
    row("glued, wrong answer", "inhoud1a.txt", "Hoeveel cl is 250ml?|250|cl",
        { "fout: het antwoord klopt niet: 250ml is 25 cl, niet 250 cl (schrijf 25)" });
    row("amount in brackets", "lengte1b.txt", "Hoeveel m is het fietspad (1,2 km)?|1200|m", {});
    row("Flemish metres and centimetres", "lengte1b.txt", "Jan is 1m80. Hoeveel cm is dat?|180|cm",
        {});
    // 2 m 15 cm is 215 cm, but the answer box says mm, so 2150 is needed. The finding writes the
    // short form out in full.
    row("Flemish, wrong answer", "lengte1b.txt", "2m15 =|215|mm",
        { "fout: het antwoord klopt niet: 2 m 15 cm is 2150 mm, niet 215 mm (schrijf 2150)" });
    // Sentences around the amount.
    row("definition", "massa1a.txt", "Een kilogram is een massa van|1000|g", {});
    // No number is written, "Een" counts as 1; the words about the length between the amount and
    // the answer do not disturb the reading.
    row("definition, wrong answer", "lengte1a.txt", "Een kilometer heeft een lengte van|100|m",
        { "fout: het antwoord klopt niet: Een kilometer is 1000 m, niet 100 m (schrijf 1000)" });
    row("statement before the question", "massa1a.txt",
        "Een pak weegt 3 kilo. Hoeveel gram is dat?|3000|g", {});
    // The amount stands in the first sentence and the asked unit in the second, and the two are
    // joined: 75 cl is 750 ml.
    row("statement before the question, wrong answer", "inhoud1a.txt",
        "Een fles bevat 75 cl. Hoeveel ml is dat?|75|ml",
        { "fout: het antwoord klopt niet: 75 cl is 750 ml, niet 75 ml (schrijf 750)" });
    row("bevat ..., dus", "inhoud1b.txt", "Een blik bevat 50 cl, dus|0,5|l", {});
    row("no question mark", "inhoud1b.txt", "hoeveel dl gaat er in een emmer van 12 liter|120|dl",
        {});
    row("a thing counted between amounts", "inhoud1b.txt", "4 pakken van 1,5 liter =|6|l", {});
    // Here the thing counted takes part in the sum: 3 x 33 = 99 cl, which is 0,99 l. The answer
    // 0,9 is close but not the same.
    row("blikjes, wrong answer", "inhoud1b.txt", "3 blikjes van 33 cl = ….. l|0,9|l",
        { "fout: het antwoord klopt niet: 3 blikjes van 33 cl is 0,99 l, niet 0,9 l (schrijf "
          "0,99)" });
    // Sums of amounts.
    row("kilo + kilogram", "massa1a.txt", "60 kilo + 45 kilogram =|105|kg", {});
    row("times", "massa1a.txt", "8 x 25 g =|200|g", {});
    // "keer" multiplies as "x" does: 3 x 250 = 750 ml, or 0,75 l.
    row("keer, wrong answer", "inhoud1b.txt", "3 keer 250 ml = ….. l|7,5|l",
        { "fout: het antwoord klopt niet: 3 keer 250 ml is 0,75 l, niet 7,5 l (schrijf 0,75)" });
    row("min", "inhoud1b.txt", "2 l min 350 ml =|1650|ml", {});
    row("vier bekers", "inhoud1a.txt", "Hoeveel dl is vier bekers van 20 cl?|8|dl", {});
    // Amounts in different units are added after conversion: 250 + 1200 = 1450 g.
    row("en, total asked", "massa1b.txt", "Hoeveel g is 250 g en 1,2 kg samen?|1450|g", {});
    row("things between the amounts", "massa1b.txt", "250 gr. boter en 1,5 kg bloem samen =|1750|g",
        {});
    // The thing comes before the amount here and is left out of the correction, which quotes just
    // the 2,5 kg between the brackets.
    row("a thing before the amount in brackets", "massa1b.txt", "Een zak meel (2,5 kg) =|250|g",
        { "fout: het antwoord klopt niet: 2,5 kg is 2500 g, niet 250 g (schrijf 2500)" });
    // 350 - 2000 would be below zero. The line is left alone with that reason, even though 1650 is
    // the difference between the two.
    row("more taken away than there is", "inhoud1b.txt", "350 ml min 2 l =|1650|ml",
        { "waarschuwing: niet nagerekend: er gaat meer af dan er is" });
    // Left alone, each with its reason.
    row("range", "lengte1a.txt", "Een deur is tussen 2 en 3 m hoog|2|m",
        { "waarschuwing: niet nagerekend: de vraag noemt een bereik" });
    row("range in words", "massa2a.txt", "Een baby weegt bij de geboorte acht tot tien pond|3|kg",
        { "de vraag noemt een bereik" });
    // 4 x 3 = 12 would be right, but a perimeter needs more than a conversion, so it is named and
    // not worked out.
    row("omtrek", "lengte1b.txt", "De omtrek van een vierkant met zijden van 3 m =|12|m",
        { "waarschuwing: niet nagerekend: een omtrek of een oppervlakte" });
    row("area", "lengte1b.txt", "Een tuin van 20 m²|2000|dm", { "een omtrek of een oppervlakte" });
    // The point has two digits after it, so it cannot separate thousands, unlike the one in
    // "13.000 m" in naturalPhrasings. A guess at 4,75 would fit the answer, but the teacher is
    // told to write a comma.
    row("point as decimal sign", "lengte1b.txt", "4.75 m =|475|cm",
        { "waarschuwing: niet nagerekend: \"4.75\" in de vraag is geen getal; schrijf een komma "
          "(4,75), of een punt alleen tussen duizendtallen" });
    // No amount at all: said so, with advice for the screen.
    row("choice of unit, unit screen", "lengte2a.txt", "Welke eenheid past bij een gum?|4|cm",
        { "waarschuwing: niet nagerekend: de vraag noemt geen hoeveelheid, dus er valt niets na "
          "te rekenen; is het een schatting, zet er dan \"ongeveer\" in" });
    row("a thing and no amount", "inhoud2a.txt", "Een pak melk is|1|l",
        { "de vraag noemt geen hoeveelheid" });
    // The same lack of an amount as in the row above, with other advice: where the pupil types a
    // number, an amount can be put into the question; on the unit screen the hint is to mark an
    // estimate with "ongeveer".
    row("no amount, amount screen", "massa1a.txt", "Een zak suiker weegt|1000|g",
        { "de vraag noemt geen hoeveelheid, dus er valt niets na te rekenen; om na te laten "
          "rekenen: zet de hoeveelheid erin, zoals \"3 kg =\"" });
}

void CheckReadingTest::worksheetPhrasings()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, findings);
    QStringList got = lineFindings(file, line);
    // The level policy is house style and told on its own; here only the reading counts.
    got.removeIf([](const QString& f) { return f.contains(QStringLiteral(" niveau (bestand")); });
    // The sizes must be equal before the loop may index got. This also makes an extra finding a
    // failure, which a search for the expected texts alone would miss.
    QVERIFY2(got.size() == findings.size(), qPrintable(got.join(u'\n')));
    for (qsizetype i = 0; i < findings.size(); ++i)
        QVERIFY2(got[i].contains(findings[i]), qPrintable(got[i] + u'\n' + findings[i]));
}

// Every example in the README's table of question forms is read and recomputed without a
// finding (the level policy aside).
void CheckReadingTest::readmeExamples()
{
    // A README that cannot be opened gives an empty text here and no matches; the count at the end
    // catches that.
    const QString readme = QString::fromUtf8(readBytes(QStringLiteral(METRIVO_CHECK_README)));
    // Matches a table row whose last cell is code. A bar inside a Markdown table is written as \|,
    // so the pattern looks for that pair, and its three groups are the question, the answer and
    // the unit.
    static const QRegularExpression example(
        QStringLiteral(R"(^\| .* \| `(.*)\\\|(.*)\\\|(.*)` \|$)"),
        QRegularExpression::MultilineOption);
    int examples = 0;
    for (const QRegularExpressionMatch& m : example.globalMatch(readme)) {
        ++examples;
        const QString eenheid = m.captured(3);
        // The README does not say which file an example is for, so the quantity is found from the
        // unit of its answer. The first kind with a matching quantity will do, because just its
        // quantity is used afterwards.
        const auto quantity = std::find_if(
            ExerciseKinds::all().begin(), ExerciseKinds::all().end(), [&](const ExerciseKind& k) {
                // Made lower case first, so an example with a capital such as "hL" finds its
                // quantity too.
                return Units::of(k.quantity).exponent(eenheid.toLower()).has_value();
            });
        // Must come before quantity is used below: an unknown unit leaves it at the end of the
        // list.
        QVERIFY2(quantity != ExerciseKinds::all().end(), qPrintable(eenheid));
        // An example that ends in "ongeveer" is checked as an estimate on the unit screen, any
        // other on the screen where an amount is typed.
        const bool estimate = m.captured(1).endsWith(QStringLiteral("ongeveer"));
        const ExerciseKind& kind
            = ExerciseKinds::of(quantity->quantity, estimate ? Mode::Unit : Mode::Amount);
        QTemporaryDir dir;
        const QString path = dir.filePath(kind.fileHard);
        QByteArrayList lines = shippedLines(kind.fileHard);
        lines[0] = (m.captured(1) + u'|' + m.captured(2) + u'|' + eenheid).toUtf8();
        writeFile(path, lines.join("\r\n") + "\r\n");
        for (const DataCheck::Problem& p :
            DataCheck::checkQuestionFile(path, path, kind, Level::Hard))
            QVERIFY2(p.line != 1 || p.message.contains(QStringLiteral("niveau"))
                    || p.message.startsWith(QStringLiteral("ik lees")),
                qPrintable(p.text()));
    }
    // Without this count a change in the table's layout could leave the pattern with nothing to
    // match and the test would still pass. Adding or removing an example means changing the
    // number.
    QCOMPARE(examples, 48);
}

void CheckReadingTest::numberWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // empty: no number
    // The text serves as the row's name as well, so a failure shows the words that were misread.
    const auto row = [](const char* text, const char* plain) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(plain);
    };
    row("één", "1");
    row("twaalf", "12");
    row("vijfentwintig", "25");
    row("tweeënzestig", "62");
    // Words written apart are read like the single word: 2 + 20 = 22.
    row("twee en twintig", "22");
    row("honderdvijftig", "150");
    // Thousands and hundreds are added across the blank: 2000 + 300.
    row("tweeduizend driehonderd", "2300");
    row("half", "0,5");
    row("een halve", "0,5");
    row("een kwart", "0,25");
    row("drie kwart", "0,75");
    row("anderhalve", "1,5");
    row("twee en een half", "2,5");
    row("tweeënhalf", "2,5");
    row("zevenenhalve", "7,5");
    // The fraction after "en" is added to the whole number: 5 + 0,75.
    row("vijf en driekwart", "5,75");
    // Capitals make no difference to number words, unlike to the units of length in the table
    // above.
    row("Drie En Een Half", "3,5");
    // From here on the words are numbers by themselves but do not combine into one: a fraction
    // that is not accepted, two numbers side by side, a start with "en", a half without "en"
    // before it, and a thousand said twice.
    row("twee kwart", "");
    row("twee drie", "");
    row("en een half", "");
    row("tienhalf", "");
    row("duizend duizend", "");
}

void CheckReadingTest::numberWords()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // Empty when the words make no number; a number carries its digits in plain, with a comma for
    // decimals.
    const std::optional<QuestionGrammar::Number> number = QuestionGrammar::readNumber(text);
    // No number becomes a null string, which QString counts as equal to the empty text in the
    // table, so the refused rows need no separate check.
    QCOMPARE(number ? number->plain : QString(), plain);
}

// Supplies main for this test program. The moc file included after it is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(CheckReadingTest)
#include "check_reading_test.moc"
