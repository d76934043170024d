#pragma once

#include "SetModel.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// metrivo-vragen's window: a teacher opens a question set (the program's own, their own, the
// school's or any folder's), edits its fifteen files as tables with the checker's findings beside
// every line, saves it where the pupils' METRIVO finds it, and tries it as a pupil.
class TeacherWindow : public QWidget {
    Q_OBJECT
public:
    struct Places {
        QString installedData; // the installed set, lowest layer
        QString pupilProgram; // METRIVO itself, started in a folder that holds the set as Data
        QString music; // the Geluid folder laid beside that Data
    };
    explicit TeacherWindow(Places places, QWidget* parent = nullptr);
    ~TeacherWindow() override;

    // Opening a set: the layers as the program reads them, up to the one chosen.
    void openInstalled();
    void openMine();
    void openSchool();
    // A folder: its Data folder, or the folder itself when it is called Data.
    void openFolder(const QString& folder);

    // Saving; false (with the reason in status()) when nothing or not everything was saved.
    bool saveForMe();
    bool saveToFolder(const QString& folder);
    // The school's layer: written when it can be, else the way an admin puts the set there.
    bool saveForSchool();
    // Starts METRIVO on exactly the set as it is now.
    bool tryAsPupil();

    SetModel* model() { return &model_; }
    QTableView* table() { return table_; }
    QListWidget* fileList() { return files_; }
    QLabel* status() { return status_; }
    QProcess* pupil() { return pupil_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void open(const QList<Layers::Layer>& layers, const QString& what);
    bool saveInto(const QString& folder, const QString& where);
    void say(const QString& text, bool problem = false);
    void refreshFile(int file);
    void showFindings();
    void setColumnWidths();
    int currentRow() const;
    QString dataFolderOf(const QString& folder) const;

    Places places_;
    SetModel model_;
    QLabel* opened_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* fileFindings_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QString savedFolder_; // where the set was last read from or saved to
    std::unique_ptr<QProcess> pupil_;
    std::unique_ptr<QTemporaryDir> pupilFolder_;
};
