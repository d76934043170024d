#pragma once

#include "SetModel.h"

#include <QFileSystemWatcher>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Announcer;
class QLineEdit;
class QSessionManager;

// metrivo-vragen's window: a teacher opens a question set (the program's own, their own, the
// school's or any folder's), edits its fifteen files as tables with the checker's findings beside
// every line, saves it where the pupils' METRIVO finds it, and tries it as a pupil.
//
// It keeps a trusted editor's promises about the teacher's files: it writes only what was edited
// in it, never over a file that changed on disk since it was read (it asks), never one layer's
// file from another layer's content without a yes, never with a default button that discards
// work; a short write fails as an error and leaves the old file; every save says what it wrote.
class TeacherWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Places {
        QString installedData; // the installed set, lowest layer
        QString pupilProgram; // METRIVO itself, started in a folder that holds the set as Data
        QString music; // the Geluid folder laid beside that Data
    };

    // The questions the window asks the teacher before it could lose work.
    enum class Question {
        Close, // unsaved changes at close or logout: Save, Discard or Cancel
        ChangedOnDisk, // a file changed on disk since it was read, at saving: Reload, Keep, Cancel
        ChangedOutside, // the same, seen while editing: Reload or Keep
        ReplaceOtherLayer, // saving would replace a file of another layer: Replace or Cancel
        ReplaceInFolder, // a folder's files differ from the set being written there: same
    };
    enum class Answer { Save, Discard, Cancel, Reload, Keep, Replace };
    // Asks a question with the given text; the window's own shows a message box. Tests answer.
    using Asker = std::function<Answer(Question, const QString&)>;

    explicit TeacherWindow(Places places, QWidget* parent = nullptr);
    ~TeacherWindow() override;

    // Opening a set: the layers as the program reads them, up to the one chosen.
    void openInstalled();
    void openMine();
    void openSchool();
    // A folder: its Data folder, or the folder itself when it is called Data or holds the files.
    void openFolder(const QString& folder);

    // Saving; false (with the reason in status()) when nothing or not everything was saved.
    // save(): where the set was opened from (the program's own set: for me).
    bool save();
    bool saveForMe();
    // The whole set as shown, every file that differs from the program's own, into folder/Data
    // (into folder itself when it is called Data).
    bool saveToFolder(const QString& folder);
    // The school's layer: written when it can be, else the way an admin puts the set there.
    bool saveForSchool();
    // Starts METRIVO on exactly the set as it is now.
    bool tryAsPupil();
    // The set as a printable document, as PDF into path.
    bool writePdf(const QString& path);
    // The session ends: with unsaved changes, asks when it may (interaction allowed), else writes
    // every changed file to a recovery folder. False when the teacher cancelled.
    bool endSession(bool mayAsk);
    // Where endSession() left its copy (empty: none).
    QString recoveryFolder() const { return recoveryFolder_; }

    // The lines of the file shown: selected lines to the clipboard, the clipboard's lines in.
    void copyLines();
    void cutLines();
    void pasteLines();
    void duplicateLines();
    // Finds text in any field, from the cell after the current one on, through all files.
    bool findNext(const QString& text);
    // The current cell's text found is replaced; all: in every file, one undo step.
    bool replaceCurrent(const QString& text, const QString& with);
    int replaceAll(const QString& text, const QString& with);
    // The file shown back to the installed set's file (one undo step).
    void revertToInstalled();
    void showHelp();

    void setAsker(Asker asker) { asker_ = std::move(asker); }
    static Answer askWithBox(QWidget* parent, Question question, const QString& text);

    SetModel* model() { return &model_; }
    QTableView* table() { return table_; }
    QListWidget* fileList() { return files_; }
    QLabel* status() { return status_; }
    QProcess* pupil() { return pupil_.get(); }
    QFileSystemWatcher* watcher() { return &watcher_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window's parts, built in this order.
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildOpenRow(QWidget* parent, class QBoxLayout* layout);
    QWidget* buildFileList(QWidget* parent);
    QWidget* buildTablePane(QWidget* parent);
    QWidget* buildFindBar(QWidget* parent);
    void buildSaveRow(QWidget* parent, class QBoxLayout* layout);
    void connectModel();
    void fitToScreen();

    // The folder where save() writes, and how the status line names it.
    struct Home {
        QString folder;
        QString where; // "voor jou", "voor de hele school", "in de map"
    };
    Home home() const;
    bool open(const QList<Layers::Layer>& layers, const QString& what);
    // Writes the files edited in this window into folder; asks first where a file there changed
    // since it was read or belongs to another layer.
    // Makes the folder a save writes into; says so when it cannot, and nothing is written then.
    bool makeFolder(const QString& folder);
    bool saveEdited(const QString& folder, const QString& where);
    // Writes every file of the set as shown that differs from the installed one into folder.
    bool saveWhole(const QString& folder, const QString& where);
    QString mayLoseWork(const QString& doing);
    bool askToKeepWork(const QString& doing);
    Answer ask(Question question, const QString& text);
    void reloadFile(int file, const QString& path, const QString& why);
    void watchFiles();
    void onDiskChanged();
    QString writeRecovery();
    void say(const QString& text, bool problem = false);
    void announceLine(int file, int row);
    void refreshFile(int file);
    void showFindings();
    void setColumnWidths();
    void showContextMenu(const QPoint& at);
    int currentRow() const;
    QList<int> selectedLines() const;
    QString dataFolderOf(const QString& folder) const;
    static QString lineCount(qsizetype count);
    void commitEditing();
    // A warning when the file shown has more lines than the program reads, else empty.
    QString pushedOut() const;
    QString layerWord(int layer) const;
    QString printHtml() const;
    void print();
    void exportPdf();
    void pupilEnded(int exitCode, QProcess::ExitStatus status);

    Places places_;
    SetModel model_;
    Asker asker_;
    Announcer* announcer_ = nullptr;
    QFileSystemWatcher watcher_;
    bool checkingDisk_ = false;
    QLabel* opened_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* fileFindings_ = nullptr;
    QTableView* table_ = nullptr;
    QWidget* findBar_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QLineEdit* replaceText_ = nullptr;
    QLabel* status_ = nullptr;
    QPointer<QWidget> help_;
    QList<Layers::Layer> shownLayers_;
    QString recoveryFolder_;
    QString pupilErrors_;
    std::unique_ptr<QProcess> pupil_;
    std::unique_ptr<QTemporaryDir> pupilFolder_;
    bool announceEdits_ = true;

    struct Actions {
        QAction* openInstalled;
        QAction* openMine;
        QAction* openSchool;
        QAction* openFolder;
        QAction* save;
        QAction* saveForMe;
        QAction* saveToFolder;
        QAction* saveForSchool;
        QAction* tryAsPupil;
        QAction* print;
        QAction* pdf;
        QAction* close;
        QAction* undo;
        QAction* redo;
        QAction* cut;
        QAction* copy;
        QAction* paste;
        QAction* duplicate;
        QAction* add;
        QAction* remove;
        QAction* up;
        QAction* down;
        QAction* find;
        QAction* findNext;
        QAction* replace;
        QAction* revert;
        QAction* help;
    } actions_ {};
};
