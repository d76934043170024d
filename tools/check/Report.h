#pragma once

#include "DataCheck.h"

#include <QCoreApplication>

// Reporting: how the checker tells a teacher what it found, one Problem per finding.
namespace DataCheck {

// The checker's words for a teacher, in Dutch in the code and translatable in the context
// "DataCheck" (translations/README.md), like the program's own words.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(DataCheck)
};

// The findings of one file, named as the teacher is shown it; appended to a list the caller owns.
class Report {
public:
    Report(QString shown, QList<Problem>& out);
    void error(int line, const QString& message);
    void warning(int line, const QString& message);

private:
    QString shown_;
    QList<Problem>& out_;
};

// " (en nog 3 regels)" after the first line of a finding that n lines share; empty for one line.
QString moreLines(int n);

// The start of every finding about a question that could not be recomputed: "niet nagerekend: ".
QString notRecomputed();

// The quantity's name as the teacher reads it ("lengte"), in the wording of the quantity rows.
QString quantityName(const QuantityUnits& units);

} // namespace DataCheck
