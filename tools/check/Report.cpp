/*
 * Turns findings into the text a teacher reads: a Report adds its file's shown name to each and
 * appends it to the caller's list.
 */
#include "Report.h"

#include <algorithm>

namespace DataCheck {

QString Problem::text() const
{
    // Severity and message share one arg() call, so a "%1" inside the message stays as written.
    return QStringLiteral("%1:%2: %3: %4")
        .arg(file)
        .arg(line)
        .arg(severity == Severity::Error ? Words::tr("fout") : Words::tr("waarschuwing"), message);
}

int count(const QList<Problem>& problems, Severity severity)
{
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
        [&](const Problem& p) { return p.severity == severity; }));
}

// Holds a reference: the list must outlive this Report.
Report::Report(QString shown, QList<Problem>& out)
    : shown_(std::move(shown))
    , out_(out)
{
}

void Report::error(int line, const QString& message)
{
    out_.append({ shown_, line, Severity::Error, message });
}

void Report::warning(int line, const QString& message)
{
    out_.append({ shown_, line, Severity::Warning, message });
}

QString moreLines(int n)
{
    // n includes the line already named: 4 gives "nog 3 regels", 1 or less gives nothing.
    return n > 2 ? Words::tr(" (en nog %1 regels)").arg(n - 1)
        : n == 2 ? Words::tr(" (en nog 1 regel)")
                 : QString();
}

QString notRecomputed()
{
    return Words::tr("niet nagerekend: ");
}

QString quantityName(const QuantityUnits& units)
{
    // Without a translation the name itself comes back.
    return QCoreApplication::translate("Quantities", units.name.toUtf8().constData());
}

} // namespace DataCheck
