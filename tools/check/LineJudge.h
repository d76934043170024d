#pragma once

#include "AmountReader.h"

// Judging one question line against what was read from it: the answer recomputed, the answer's
// unit against the keypad, the level policy and the same question twice.
namespace DataCheck {

// The questions of a file seen so far, by what they ask: the line of each.
using SeenQuestions = QHash<QString, int>;

// One line of a question file, split into its fields, judged in full.
void checkQuestionLine(
    QuestionFile& f, const QStringList& fields, int line, SeenQuestions& seen, Report& report);

} // namespace DataCheck
