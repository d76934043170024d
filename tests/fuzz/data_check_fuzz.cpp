// Fuzz target: the data checker over a whole file. The input is checked as a question file (each
// screen and level), as a ladder file of each quantity and as the help text; the checker reports
// problems and never throws.

#include "FuzzSupport.h"

#include "DataCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = Fuzz::write(QStringLiteral("Data/input.txt"), Fuzz::bytes(data, size));
    const QString shown = QStringLiteral("Data/input.txt");
    // A stand-in for the help font's measure: no display needed, still longer for longer lines.
    const DataCheck::LineWidth width = [](const QString& line) { return int(line.size()) * 9; };
    const ExerciseKind& kind = ExerciseKinds::all()[size % ExerciseKinds::all().size()];
    (void)DataCheck::checkQuestionFile(path, shown, kind, size / 6 % 2 ? Level::Hard : Level::Easy);
    (void)DataCheck::checkLadderFile(
        path, shown, Quantities::all()[size % Quantities::count].quantity);
    (void)DataCheck::checkHelpFile(path, shown, width);
    return 0;
}
