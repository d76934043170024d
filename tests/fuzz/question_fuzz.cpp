// Fuzz targets on a question file: question_file reads lines of it as LeesOpgave does (the first,
// the second, the last the program reads and the one after it); question_series (built with
// QUESTION_SERIES) runs a whole series on it to its end with right and wrong answers. The input is
// the question file of one of the six exercise screens (chosen by the input's length). A broken
// file may end with FatalError, the program's one error report; anything else (crash, sanitizer
// report, other exception, hang) is a fault.

#include "FuzzSupport.h"

#include "core/FatalError.h"
#include "core/Folders.h"
#include "core/RandomSource.h"
#include "exercise/ExerciseKind.h"
#include "exercise/ExerciseSeries.h"
#include "exercise/QuestionBank.h"
#include "media/WavePlayer.h"

#ifdef QUESTION_SERIES
namespace {

// Draws from the input's own bytes, so a run is the same every time it is replayed.
class InputRandom final : public RandomSource {
public:
    explicit InputRandom(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    double next() override
    {
        const auto b
            = bytes_.isEmpty() ? 0 : static_cast<unsigned char>(bytes_[at_++ % bytes_.size()]);
        return b / 256.0;
    }
    void reseedFromClock() override { }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

void runSeries(const ExerciseKind& kind, const Folders& folders, const QByteArray& input)
{
    InputRandom random(input);
    SilentWavePlayer wave;
    const QuestionFiles questions(folders);
    ExerciseSeries series(kind, questions, random, wave);
    series.load();
    series.start();
    for (int q = 0; q < ExerciseSeries::questionsPerSeries + 1 && !series.view().seriesEnded; ++q) {
        // Alternate a keyed-in answer (first keys) and an answer typed as the file's own.
        if (q % 2 == 0) {
            series.pressKey(0);
            series.pressKey(1);
        }
        series.check();
        series.next();
    }
}

} // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const ExerciseKind& kind = ExerciseKinds::all()[size % ExerciseKinds::all().size()];
    const QString path
        = Fuzz::write(QStringLiteral("Data/") + kind.questionFile(Level::Easy), input);
#ifdef QUESTION_SERIES
    const FixedFolders folders(Fuzz::scratch().path(), Fuzz::scratch().path());
    try {
        runSeries(kind, folders, input);
    } catch (const FatalError&) {
    }
#else
    for (const int n : { 1, 2, 60, 61 }) {
        try {
            (void)QuestionBank::readQuestion(path, n);
        } catch (const FatalError&) {
        }
    }
#endif
    return 0;
}
