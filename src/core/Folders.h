#pragma once

#include <QString>

// The two folders the program's files are found under: pictures, sound effects and the help text
// below the program's own folder; question files, ladder files and music tracks below the working
// folder. Both are the same when the program is started from its own folder.
class Folders {
public:
    virtual ~Folders() = default;
    virtual QString programFolder() const = 0;
    virtual QString workingFolder() const = 0;

    // programFolder() + "/" + sub + "/" + name, e.g. programFile("Beeld", "meisje.gif").
    QString programFile(const QString& sub, const QString& name) const;
    // workingFolder() + "/" + sub + "/" + name, read at the moment of the call.
    QString workingFile(const QString& sub, const QString& name) const;
};

// The real folders: the folder of the program file and the process's current directory.
class SystemFolders final : public Folders {
public:
    QString programFolder() const override;
    QString workingFolder() const override;
};

// Fixed folders, for tests and tools.
class FixedFolders final : public Folders {
public:
    FixedFolders(QString program, QString working)
        : program_(std::move(program))
        , working_(std::move(working))
    {
    }
    QString programFolder() const override { return program_; }
    QString workingFolder() const override { return working_; }

private:
    QString program_;
    QString working_;
};
