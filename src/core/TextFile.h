#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the program's text files (question files, ladder files, the help text).
//
// A file is read whole and cut into lines at CR LF or a lone LF; a CR LF or LF at the very end
// does not start a further line. Bytes are Windows-1252 (the program's code page) unless the
// whole file is valid UTF-8, which a teacher's modern editor writes; a UTF-8 byte-order mark is
// dropped. Every failure throws FatalError with a Dutch message naming the file.
namespace TextFile {

// Decodes file bytes as described above.
QString decode(const QByteArray& bytes);

// Every line of the file, without line ends. Missing or unreadable file: FatalError.
QStringList readLines(const QString& path);
// The first `limit` lines at most, without line ends: a longer file is read no further, so a huge
// file costs no more than those lines. A line longer than 64 KiB (not a text file): FatalError
// naming the file and the line.
QStringList readLines(const QString& path, int limit);

// Line n (1-based) of the file, reading only lines 1 to n (each decoded on its own, as above), so a
// huge file costs no more than its first lines. FatalError naming the file: missing, a folder,
// unreadable; and naming the line: fewer than n lines, a line before or at n longer than 64 KiB
// (not a text file) or holding a NUL byte or a CR that does not end it (a file with CR-only line
// ends).
QString readLine(const QString& path, int n);

// Line n split at every "|", empty fields kept, nothing trimmed. When it has fewer than
// minFields fields: FatalError naming file, line and the expected form (e.g.
// "vraag|getal|eenheid").
QStringList readFields(const QString& path, int n, int minFields, const QString& expectedForm);

} // namespace TextFile
