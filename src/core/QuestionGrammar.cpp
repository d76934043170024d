#include "core/QuestionGrammar.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace QuestionGrammar {

namespace {

QRegularExpression pattern(const QString& text)
{
    return QRegularExpression(QStringLiteral("^") + text + QStringLiteral("$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// The words that tie an amount to the answer field: "3 m =|300|cm", "3 m is gelijk aan|300|cm".
const QString statementWords
    = QStringLiteral("=|is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|zijn|is");
// The words between the asked unit and the amount: "Hoeveel cm zit er in 2 m ?", "Hoeveel g gaat
// in 1 kg?", "Hoeveel cm in 1 m?".
const QString questionWords
    = QStringLiteral("is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|(?:zit|zitten|gaat|gaan|past|passen|is|zijn)(?: er)? in|"
                     "zijn|is|in");
// A number as a teacher writes it in an amount (readNumber decides its value). Words must be
// followed by a blank, so "een" never takes the start of a longer word; the longer words first,
// so "anderhalve" is not read as "anderhalf" and a unit "e".
const QString numberWords = QStringLiteral(
    "(?:(?:een|één) (?:halve|half|kwart)|anderhalve|anderhalf|drie ?kwart|een|één)(?= )");
const QString digitNumber = QStringLiteral(R"((?:\d+ ?[½¼¾]|\d+ \d+/\d+|\d+/\d+|[½¼¾]|\d[\d.,]*))");
// A unit as written: anything up to a blank that is no digit, sign or gap.
const QString unitWord = QStringLiteral(R"([^\s\d.,?=/½¼¾…_]+)");
// A worksheet's gap for the answer: two dots or more, "…" or "_", and any run of them.
const QString gap = QStringLiteral(R"((?:\.{2,}|[…_])[.…_]*)");

// "3 m 5 cm", "3m en 5 cm", "1.000 m", "een halve liter": pieces of a number followed by a unit.
// Each piece is matched where the one before it ended, so a long line costs no more than its
// length.
std::optional<QList<Term>> readTerms(const QString& text)
{
    static const QRegularExpression term(
        QStringLiteral(R"((%1|%2) ?(%3)(?: en | |$))").arg(digitNumber, numberWords, unitWord),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<Term> terms;
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch m = term.match(text, at, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedEnd(0) == at)
            return std::nullopt;
        terms.append({ m.captured(1), m.captured(2) });
        at = m.capturedEnd(0);
    }
    if (terms.isEmpty())
        return std::nullopt;
    return terms;
}

std::optional<Reading> withAmount(Reading reading, const QString& amount)
{
    reading.amount = amount.simplified();
    const std::optional<QList<Term>> terms = readTerms(reading.amount);
    if (!terms)
        return std::nullopt;
    reading.terms = *terms;
    return reading;
}

// whole + numerator / denominator written with digits and at most one comma, when that ends
// (the denominator has no other prime factors than 2 and 5), else nullopt.
std::optional<QString> exactDecimal(qint64 whole, qint64 numerator, qint64 denominator)
{
    constexpr qint64 limit = 1000000;
    if (denominator <= 0 || whole > limit || numerator > limit || denominator > limit)
        return std::nullopt;
    const qint64 common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    qint64 rest = denominator;
    int twos = 0;
    int fives = 0;
    for (; rest % 2 == 0; rest /= 2)
        ++twos;
    for (; rest % 5 == 0; rest /= 5)
        ++fives;
    if (rest != 1)
        return std::nullopt;
    // At most 12 decimals keeps every product below 2 x 10^18, inside qint64.
    const int decimals = std::max(twos, fives);
    if (decimals > 12)
        return std::nullopt;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString digits = QString::number(whole * scale + numerator * (scale / denominator));
    if (decimals == 0)
        return digits;
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals - digits.size() + 1, u'0'));
    digits.insert(digits.size() - decimals, u',');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u','))
        digits.chop(1);
    return digits;
}

// A fraction or a number in words (see Number), as digits; nullopt for anything else.
std::optional<QString> readFraction(const QString& text)
{
    const QString t = text.simplified().toLower();
    static const struct {
        const char16_t* words;
        int numerator;
        int denominator;
    } words[] = {
        { u"een", 1, 1 },
        { u"één", 1, 1 },
        { u"een half", 1, 2 },
        { u"een halve", 1, 2 },
        { u"één half", 1, 2 },
        { u"één halve", 1, 2 },
        { u"een kwart", 1, 4 },
        { u"één kwart", 1, 4 },
        { u"driekwart", 3, 4 },
        { u"drie kwart", 3, 4 },
        { u"anderhalf", 3, 2 },
        { u"anderhalve", 3, 2 },
    };
    for (const auto& w : words) {
        if (t == QStringView(w.words))
            return exactDecimal(0, w.numerator, w.denominator);
    }
    // "2½", "2 ½", "¾"
    static const QRegularExpression sign = pattern(QStringLiteral(R"((\d*) ?([½¼¾]))"));
    if (const QRegularExpressionMatch m = sign.match(t); m.hasMatch()) {
        if (m.captured(1).size() > 6)
            return std::nullopt;
        const QChar c = m.captured(2).at(0);
        const int numerator = c == u'¾' ? 3 : 1;
        const int denominator = c == u'½' ? 2 : 4;
        return exactDecimal(m.captured(1).toLongLong(), numerator, denominator);
    }
    // "1/2", "2 1/2"
    static const QRegularExpression slash = pattern(QStringLiteral(R"((?:(\d+) )?(\d+)/(\d+))"));
    if (const QRegularExpressionMatch m = slash.match(t); m.hasMatch()) {
        if (m.captured(1).size() > 6 || m.captured(2).size() > 6 || m.captured(3).size() > 6)
            return std::nullopt;
        return exactDecimal(
            m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong());
    }
    return std::nullopt;
}

} // namespace

std::optional<Number> readNumber(const QString& text)
{
    // Whole part plain or in groups of three after the first one to three digits; then at most
    // one comma with digits after it.
    static const QRegularExpression plain = pattern(QStringLiteral(R"(\d+(,\d+)?)"));
    static const QRegularExpression grouped
        = pattern(QStringLiteral(R"(\d{1,3}(\.\d{3})+(,\d+)?)"));
    if (plain.match(text).hasMatch())
        return Number { text, false, false };
    if (grouped.match(text).hasMatch())
        return Number { QString(text).remove(u'.'), true, false };
    if (const std::optional<QString> fraction = readFraction(text))
        return Number { *fraction, false, true };
    return std::nullopt;
}

std::optional<Reading> read(const QString& vraag)
{
    const QString text = vraag.simplified();
    // "Een potlood is ongeveer", "Schat: een emmer bevat …": an estimate, whatever its wording.
    static const QRegularExpression estimate = pattern(QStringLiteral(
        R"(.*(?<!\w)(?:ongeveer|schat|schatting|schatten|circa|zowat|ruwweg)(?!\w).*)"));
    if (estimate.match(text).hasMatch()) {
        static const QRegularExpression number(QStringLiteral(R"([\d½¼¾])"));
        Reading reading { Form::Estimate, {}, {}, {}, false };
        reading.estimateHasNumber = number.match(text).hasMatch();
        return reading;
    }

    // "Hoeveel cm is 2 m ?", "Hoeveel cm zit er in 2 m?", "Hoeveel g gaat in 1 kg?"
    static const QRegularExpression howMany
        = pattern(QStringLiteral(R"(hoeveel (\S+) (?:%1) (.+?) ?\??)").arg(questionWords));
    if (const QRegularExpressionMatch m = howMany.match(text); m.hasMatch())
        return withAmount({ Form::Question, m.captured(1), {}, {} }, m.captured(2));
    // "Hoeveel is 2 m in cm ?"
    static const QRegularExpression howManyIn
        = pattern(QStringLiteral(R"(hoeveel (?:is|zijn) (.+?) in (\S+?) ?\??)"));
    if (const QRegularExpressionMatch m = howManyIn.match(text); m.hasMatch())
        return withAmount({ Form::Question, m.captured(2), {}, {} }, m.captured(1));
    // "1 liter is hoeveel ml?", "2 m = hoeveel cm?"
    static const QRegularExpression isHowMany
        = pattern(QStringLiteral(R"((.+?) ?(?:=|is|zijn) hoeveel (%1) ?\??)").arg(unitWord));
    if (const QRegularExpressionMatch m = isHowMany.match(text); m.hasMatch())
        return withAmount({ Form::Question, m.captured(2), {}, {} }, m.captured(1));
    // "20 km = .....m ?", "2 liter = ……… cl", "3 kg = ___": the gap is the answer's place.
    static const QRegularExpression gapAfter = pattern(
        QStringLiteral(R"((.+?) ?(?:%1) ?%2 ?(%3)? ?\??)").arg(statementWords, gap, unitWord));
    if (const QRegularExpressionMatch m = gapAfter.match(text); m.hasMatch()) {
        const QString asked = m.captured(2);
        return withAmount(
            { asked.isEmpty() ? Form::Statement : Form::Question, asked, {}, {} }, m.captured(1));
    }
    // "…… cm = 3 m"
    static const QRegularExpression gapBefore
        = pattern(QStringLiteral(R"(%1 ?(%2)? ?= ?(.+?) ?\??)").arg(gap, unitWord));
    if (const QRegularExpressionMatch m = gapBefore.match(text); m.hasMatch()) {
        const QString asked = m.captured(1);
        return withAmount(
            { asked.isEmpty() ? Form::Statement : Form::Question, asked, {}, {} }, m.captured(2));
    }
    // "3 m =", "3 m=", "3 m is evenveel als"
    static const QRegularExpression statement
        = pattern(QStringLiteral(R"((.+?) ?(?:%1))").arg(statementWords));
    if (const QRegularExpressionMatch m = statement.match(text); m.hasMatch())
        return withAmount({ Form::Statement, {}, {}, {} }, m.captured(1));
    return std::nullopt;
}

} // namespace QuestionGrammar
