#include "core/QuestionGrammar.h"

#include <QRegularExpression>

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
// The words between the asked unit and the amount: "Hoeveel cm zit er in 2 m ?".
const QString questionWords
    = QStringLiteral("is evenveel als|is gelijk aan|is hetzelfde als|zijn evenveel als|"
                     "zijn gelijk aan|zit er in|zitten er in|gaat er in|gaan er in|is er in|"
                     "zijn er in|zijn|is");

// "3 m 5 cm", "3m en 5 cm", "1.000 m": pieces of a number followed by a unit.
std::optional<QList<Term>> readTerms(const QString& text)
{
    static const QRegularExpression term
        = pattern(QStringLiteral(R"((\d[\d.,]*)\s*([^\s\d.,?=]+)(?:\s+en\s+|\s+|$)(.*))"));
    QList<Term> terms;
    QString rest = text;
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch m = term.match(rest);
        if (!m.hasMatch())
            return std::nullopt;
        terms.append({ m.captured(1), m.captured(2) });
        rest = m.captured(3);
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

} // namespace

std::optional<Number> readNumber(const QString& text)
{
    // Whole part plain or in groups of three after the first one to three digits; then at most
    // one comma with digits after it.
    static const QRegularExpression plain = pattern(QStringLiteral(R"(\d+(,\d+)?)"));
    static const QRegularExpression grouped
        = pattern(QStringLiteral(R"(\d{1,3}(\.\d{3})+(,\d+)?)"));
    if (plain.match(text).hasMatch())
        return Number { text, false };
    if (grouped.match(text).hasMatch())
        return Number { QString(text).remove(u'.'), true };
    return std::nullopt;
}

std::optional<Reading> read(const QString& vraag)
{
    const QString text = vraag.simplified();
    static const QRegularExpression estimate = pattern(QStringLiteral(R"(\D+ ongeveer ?\??)"));
    if (estimate.match(text).hasMatch())
        return Reading { Form::Estimate, {}, {}, {} };

    // "Hoeveel cm is 2 m ?", "Hoeveel cm zit er in 2 m?"
    static const QRegularExpression howMany
        = pattern(QStringLiteral(R"(hoeveel (\S+) (?:%1) (.+?) ?\??)").arg(questionWords));
    if (const QRegularExpressionMatch m = howMany.match(text); m.hasMatch())
        return withAmount({ Form::Question, m.captured(1), {}, {} }, m.captured(2));
    // "Hoeveel is 2 m in cm ?"
    static const QRegularExpression howManyIn
        = pattern(QStringLiteral(R"(hoeveel (?:is|zijn) (.+?) in (\S+?) ?\??)"));
    if (const QRegularExpressionMatch m = howManyIn.match(text); m.hasMatch())
        return withAmount({ Form::Question, m.captured(2), {}, {} }, m.captured(1));
    // "3 m =", "3 m=", "3 m is evenveel als"
    static const QRegularExpression statement
        = pattern(QStringLiteral(R"((.+?) ?(?:%1))").arg(statementWords));
    if (const QRegularExpressionMatch m = statement.match(text); m.hasMatch())
        return withAmount({ Form::Statement, {}, {}, {} }, m.captured(1));
    return std::nullopt;
}

} // namespace QuestionGrammar
