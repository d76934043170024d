#pragma once

#include <QString>
#include <QStringList>

// The words of the quantity table (core/Quantities.h) as the pupil sees them: translated in the
// context "Quantities" when a translation is loaded, the Dutch source words otherwise.
namespace QuantityText {

QString shown(const QString& source);
QStringList shown(const QStringList& sources);

} // namespace QuantityText
