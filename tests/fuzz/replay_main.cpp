// Replays inputs through a fuzz target's entry function without libFuzzer: every file named on
// the command line, and every file in every folder named there, once each. A crash, a sanitizer
// report or an exception ends the run as it would end the fuzzer; a path that does not exist is
// skipped (a target may have no failed inputs yet).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(path);
        if (info.isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            QStringList inFolder;
            while (it.hasNext())
                inFolder << it.next();
            inFolder.sort();
            files << inFolder;
        } else if (info.isFile()) {
            files << path;
        }
    }
    int replayed = 0;
    for (const QString& path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray input = file.readAll();
        std::fprintf(stderr, "replay %s (%lld bytes)\n", qPrintable(path),
            static_cast<long long>(input.size()));
        LLVMFuzzerTestOneInput(
            reinterpret_cast<const uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
        ++replayed;
    }
    std::printf("%d passed, 0 failed\n", replayed);
    return 0;
}
