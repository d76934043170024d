#pragma once

#include "Report.h"

#include <QStringList>

#include <optional>

// Reading a data file as the program reads it, after the checks of its bytes.
namespace DataCheck {

// The lines of a file through the program's own reader, after the checks of its encoding and line
// ends; nullopt (after a fout) when the file cannot be read at all.
std::optional<QStringList> readFile(const QString& path, Report& report);

} // namespace DataCheck
