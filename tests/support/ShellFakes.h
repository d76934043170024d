#pragma once

#include "support/LogicFakes.h"

#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Pointer.h"
#include "ui/Screen.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <vector>

// Recording fakes of the services the screens take, for widget tests.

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

// Logs every request ("menu", "chooser 3", "exercise 1 2", "help", "ladder 3", "prefix" ...) and
// does the closing and hiding the application does, so a screen under test sees the same.
class FakeNavigator final : public Navigator {
public:
    QStringList log;
    std::vector<std::function<void()>> helpClosed; // the `closed` of every help opened

    void startUp() override { log << QStringLiteral("start up"); }
    void backToMenu(Screen& from) override
    {
        log << QStringLiteral("menu");
        from.close();
    }
    void openChooser(Quantity q) override { log << QStringLiteral("chooser %1").arg(number(q)); }
    void openExercise(Quantity q, Mode m, Screen& from) override
    {
        log << QStringLiteral("exercise %1 %2").arg(number(q)).arg(number(m));
        from.close();
    }
    void openAbout() override { log << QStringLiteral("about"); }
    void openFarewell() override { log << QStringLiteral("farewell"); }
    void endProgram() override { log << QStringLiteral("end"); }
    void openHelp(Screen&, std::function<void()> closed) override
    {
        log << QStringLiteral("help");
        helpClosed.push_back(std::move(closed));
    }
    void backFromHelp(Screen&) override { log << QStringLiteral("back from help"); }
    void openLadder(Quantity q, Screen& exercise) override
    {
        log << QStringLiteral("ladder %1").arg(number(q));
        exercise.hide();
    }
    void backFromLadder(Screen& ladder) override
    {
        log << QStringLiteral("back from ladder");
        ladder.close();
    }
    void openPrefix(Screen& ladder) override
    {
        log << QStringLiteral("prefix");
        ladder.hide();
    }
    void backFromPrefix(Screen& prefix) override
    {
        log << QStringLiteral("back from prefix");
        prefix.close();
    }
};

// A mouse cursor that stands where a test puts it, on a screen of a size it chooses.
class FakePointer final : public Pointer {
public:
    QPoint at;
    QSize screen { 1024, 768 };
    bool tells = false; // like the window system's pointer over our windows
    QPoint cursor() const override { return at; }
    QSize screenSize() const override { return screen; }
    bool tellsChanges() const override { return tells; }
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
