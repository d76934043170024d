/*
 * Translates at the moment of each call; a list keeps its order and length, one result per source
 * word.
 */
#include "ui/QuantityText.h"

#include <QCoreApplication>

namespace QuantityText {

QString shown(const QString& source)
{
    // Empty text goes back as it is, without a lookup.
    if (source.isEmpty())
        return source;
    return QCoreApplication::translate("Quantities", source.toUtf8().constData());
}

QStringList shown(const QStringList& sources)
{
    QStringList out;
    out.reserve(sources.size());
    for (const QString& source : sources)
        out << shown(source);
    return out;
}

} // namespace QuantityText
