#pragma once

#include "media/FakeMidiPlayer.h"
#include "media/WavePlayer.h"
#include "shell/Navigator.h"
#include "shell/ui/Dialogs.h"
#include "shell/ui/RandomSource.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

// Recording fakes of the platform services, for tests.

class FakeDialogs final : public Dialogs {
public:
    QStringList log;
    std::deque<QString> answers; // texts the input box gives, in order; empty text when used up
    void information(QWidget*, const QString& title, const QString& text) override
    {
        log << QStringLiteral("information|%1|%2").arg(title, text);
    }
    QString askText(QWidget*, const QString& title, const QString& prompt) override
    {
        log << QStringLiteral("askText|%1|%2").arg(title, prompt);
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeWavePlayer final : public WavePlayer {
public:
    QList<QByteArray> played;
    void play(const QByteArray& wav) override { played << wav; }
};

class FakeRandom final : public RandomSource {
public:
    std::deque<double> values;
    int reseeds = 0;
    double next() override
    {
        if (values.empty())
            return 0.0;
        double v = values.front();
        values.pop_front();
        return v;
    }
    void reseedFromClock() override { ++reseeds; }
};

class FakeNavigator final : public Navigator {
public:
    QStringList log;
    void showMainMenu() override { log << QStringLiteral("menu"); }
    void openChooser(int q) override { log << QStringLiteral("chooser %1").arg(q); }
    void openExercise(int q, int m) override
    {
        log << QStringLiteral("exercise %1 %2").arg(q).arg(m);
    }
    void openAbout() override { log << QStringLiteral("about"); }
    void openFarewell() override { log << QStringLiteral("farewell"); }
    void openHelp(QWidget*) override { log << QStringLiteral("help"); }
    void openLadder(int q, int m, QWidget*) override
    {
        log << QStringLiteral("ladder %1 %2").arg(q).arg(m);
    }
};

// Writes small stand-in pictures into <dir>/Beeld (PNG data; pictures are read by content).
inline void writePictures(const QTemporaryDir& dir, const QStringList& names)
{
    QDir(dir.path()).mkpath(QStringLiteral("Beeld"));
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    for (const QString& name : names)
        image.save(dir.path() + QStringLiteral("/Beeld/") + name, "PNG");
}
