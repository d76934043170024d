// The teacher's window: its parts and how they are wired. Opening and saving are in
// TeacherFiles.cpp, the editing of lines (clipboard, find, print, help) in TeacherEditing.cpp.
#include "TeacherWindow.h"

#include "ui/Announcer.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>

#include <csignal>

namespace {

// The table's editor: what is typed reaches the model at once, for the line's finding.
class LiveDelegate : public QStyledItemDelegate {
public:
    // The model is borrowed: the delegate keeps a plain pointer to it and does not delete it.
    explicit LiveDelegate(SetModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }
    // The base class makes the editor; only a line edit is given the live preview. Another kind of
    // editor still works, but its content reaches the model only when the cell is committed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A plain QModelIndex holds only until the model changes. The persistent one follows
            // its cell while the editor is open, so a preview does not land on another line.
            const QPersistentModelIndex at(index);
            // textEdited comes from typing, not from setText, so filling the editor with the
            // cell's present text does not start a preview. With the model as context, the
            // connection ends with whichever goes first, the editor or the model.
            QObject::connect(line, &QLineEdit::textEdited, model_,
                [model = model_, at](const QString& text) { model->preview(at, text); });
        }
        return editor;
    }
    // Runs for a cancelled edit as well as a committed one, so the preview ends here whichever way
    // the editor was left.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        model_->endPreview();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    SetModel* model_;
};

// A push button that triggers an action and follows whether it can be used. Its text has a
// mnemonic of its own: the buttons and the menu bar share the window's Alt keys.
QPushButton* buttonFor(QAction* action, QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The accessible name goes without the mnemonic's mark: "&Andere map…" is read as "Andere
    // map…".
    b->setAccessibleName(QString(text).remove(u'&'));
    // An action without a tip of its own gives its text as its tooltip. Such a tip is skipped, or
    // a screen reader would say the same words twice.
    if (!action->toolTip().isEmpty() && action->toolTip() != QString(action->text()).remove(u'&')) {
        b->setAccessibleDescription(action->toolTip());
        b->setToolTip(action->toolTip());
    }
    // The changed signal tells only of later changes, so the state at this moment is copied by
    // hand.
    b->setEnabled(action->isEnabled());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // QAction::changed does not say what changed, so the state is read again each time. The button
    // is the context object: the connection goes when the button does.
    QObject::connect(
        action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    return b;
}

QAction* makeAction(QObject* parent, const QString& text, const QString& tip = {})
{
    // The parent owns the action. Without a tip the tooltip is left unset, and QAction then falls
    // back on the text.
    auto* a = new QAction(text, parent);
    if (!tip.isEmpty())
        a->setToolTip(tip);
    return a;
}

} // namespace

// The order matters: the actions come first, because menus, tool bar, buttons and file list take
// their pointers from actions_. All widgets stand before connectModel() and openMine(), since the
// handlers write into the list, the table and the labels.
TeacherWindow::TeacherWindow(Places places, QWidget* parent)
    : QMainWindow(parent)
    , places_(std::move(places))
{
    // The window writes files (the live check's copy, every save): a file size limit must make
    // such a write fail as an error, never end the window with the teacher's work.
    std::signal(SIGXFSZ, SIG_IGN);
    // "[*]" is Qt's place for the mark of unsaved work; it shows only while
    // setWindowModified(true) holds.
    setWindowTitle(tr("METRIVO — vragen maken") + QStringLiteral("[*]"));
    // The same title without the placeholder, which is meant for the title bar only.
    setAccessibleName(tr("METRIVO — vragen maken"));
    // Questions to the teacher go through this callable. The box is the answerer set here; putting
    // another callable in asker_ changes who answers without touching the code that asks.
    asker_ = [this](Question question, const QString& text) {
        return askWithBox(this, question, text);
    };

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    announcer_ = new Announcer(central);
    buildActions();
    buildMenus();
    buildToolBar();
    buildOpenRow(central, layout);
    auto* splitter = new QSplitter(central);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither the file list nor the table can be dragged away to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildFileList(splitter));
    splitter->addWidget(buildTablePane(splitter));
    // Extra width goes to the table: the list has stretch 0 and keeps its size when the window
    // grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    layout->addWidget(buildFindBar(central));
    buildSaveRow(central, layout);
    setCentralWidget(central);
    // Slots run in the order in which they were connected. The table got its model in
    // buildTablePane(), so at a reset the view has dealt with it before setColumnWidths() sets the
    // widths.
    connectModel();
    // Queued, so the handler runs from the event loop, after the code that was busy when the
    // signal came has returned, and not in the middle of it.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TeacherWindow::onDiskChanged,
        Qt::QueuedConnection);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TeacherWindow::onDiskChanged,
        Qt::QueuedConnection);

    // Opened only now, because opening fills the widgets through the signals connected above.
    openMine();
    fitToScreen();
    // A copy the session's end left behind: told, so the teacher finds it (Andere map… opens it).
    const QDir base(QFileInfo(Layers::userFolder()).absolutePath());
    // Sorted by name, so last() is the folder whose name sorts highest. With several copies the
    // message names just that one. The text already in the status label is put in front, since
    // say() replaces the whole label.
    const QStringList copies = base.entryList(
        { QStringLiteral("herstel-*") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (!copies.isEmpty())
        say(status_->text() + QLatin1Char(' ')
            + tr("Er is een herstelkopie van vragen die niet bewaard waren: %1. Open die met "
                 "\"Andere map…\".")
                  .arg(QDir::toNativeSeparators(base.filePath(copies.last()))));
}

TeacherWindow::~TeacherWindow()
{
    // The pupil's METRIVO reads the set from our temporary folder: it ends with this window.
    if (pupil_ && pupil_->state() != QProcess::NotRunning) {
        // Cut off first: the process ending must not call slots of a window that is being taken
        // down.
        pupil_->disconnect(this);
        // First a request to stop, with three seconds to follow it, then kill().
        pupil_->terminate();
        if (!pupil_->waitForFinished(3000))
            pupil_->kill();
        // After kill() the process still has to be seen to end. When it had already ended in the
        // first wait this returns at once, so closing takes about six seconds at the worst.
        pupil_->waitForFinished(3000);
    }
}

// Makes each action once. The menus, tool bar and buttons share these objects, so a text or an
// enabled state is changed in one place. The connections come last, in the same order as the
// actions.
void TeacherWindow::buildActions()
{
    auto& a = actions_;
    a.openInstalled = makeAction(
        this, tr("Vragen van &METRIVO"), tr("begin met de vragen die bij METRIVO horen"));
    a.openMine
        = makeAction(this, tr("&Mijn vragen"), tr("de vragen die je voor jezelf hebt bewaard"));
    a.openSchool = makeAction(this, tr("Vragen van de &school"),
        tr("de vragen die de beheerder voor de hele school heeft klaargezet"));
    a.openFolder = makeAction(this, tr("&Andere map…"), tr("de vragen in een map naar keuze"));
    a.openFolder->setShortcut(QKeySequence::Open);
    a.save
        = makeAction(this, tr("&Bewaren"), tr("bewaar de veranderde bestanden waar je ze opende"));
    a.save->setShortcut(QKeySequence::Save);
    a.save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    a.saveForMe = makeAction(this, tr("Bewaren voor m&ij"),
        tr("jouw leerlingen krijgen deze vragen als ze METRIVO op deze computer onder jouw naam "
           "starten"));
    a.saveToFolder = makeAction(this, tr("Bewaren in een m&ap…"),
        tr("bewaar alle vragen zoals je ze hier ziet in een map naar keuze, bijvoorbeeld op een "
           "USB-stick; zo werkt de map ook op een andere computer"));
    a.saveForSchool = makeAction(
        this, tr("Voor de &hele school…"), tr("de vragen voor iedereen op deze computer"));
    a.tryAsPupil = makeAction(
        this, tr("&Probeer als leerling"), tr("start METRIVO met precies deze vragen"));
    a.tryAsPupil->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    a.print = makeAction(this, tr("Af&drukken…"), tr("druk alle vragen af"));
    a.print->setShortcut(QKeySequence::Print);
    a.print->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    a.pdf
        = makeAction(this, tr("Als &PDF bewaren…"), tr("alle vragen als PDF, voor de klassenmap"));
    a.close = makeAction(this, tr("Af&sluiten"));
    a.close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QUndoStack* undo = model_.undoStack();
    // The stack keeps this action up to date: its text is the prefix followed by the words of the
    // next command to undo, and it is disabled while there is nothing to undo. The redo action
    // below works the same way.
    a.undo = undo->createUndoAction(this, tr("&Ongedaan maken:"));
    a.undo->setShortcut(QKeySequence::Undo);
    a.undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    a.redo = undo->createRedoAction(this, tr("Opn&ieuw:"));
    // The platform's own redo keys, and Ctrl+Y for those who expect it where the platform uses
    // something else.
    a.redo->setShortcuts({ QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y) });
    a.redo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    a.cut = makeAction(this, tr("K&nippen"), tr("de gekozen regels knippen"));
    a.cut->setShortcut(QKeySequence::Cut);
    a.copy = makeAction(this, tr("&Kopiëren"), tr("de gekozen regels kopiëren"));
    a.copy->setShortcut(QKeySequence::Copy);
    a.paste = makeAction(this, tr("&Plakken"),
        tr("regels plakken boven de gekozen regel; rijen uit een rekenblad worden regels"));
    a.paste->setShortcut(QKeySequence::Paste);
    a.duplicate = makeAction(this, tr("&Dupliceren"), tr("de gekozen regels nog eens eronder"));
    a.duplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    a.add = makeAction(this, tr("Regel &toevoegen"), tr("een lege regel onder de gekozen regel"));
    a.add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    a.remove = makeAction(this, tr("Regel &weghalen"), tr("de gekozen regels weghalen"));
    a.remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    a.up = makeAction(this, tr("Om&hoog"), tr("de gekozen regel een plaats omhoog"));
    a.up->setShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up));
    a.down = makeAction(this, tr("Om&laag"), tr("de gekozen regel een plaats omlaag"));
    a.down->setShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down));
    a.find = makeAction(this, tr("&Zoeken…"), tr("zoek een woord of getal in alle bestanden"));
    a.find->setShortcut(QKeySequence::Find);
    a.find->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    a.findNext = makeAction(this, tr("&Volgende zoeken"));
    a.findNext->setShortcut(QKeySequence::FindNext);
    a.replace = makeAction(this, tr("&Vervangen…"), tr("zoek en vervang"));
    a.replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    a.revert = makeAction(this, tr("&Terug naar de vragen van METRIVO"),
        tr("dit bestand weer zoals het bij METRIVO hoort (ongedaan maken kan)"));
    a.help = makeAction(this, tr("&Hulp"), tr("hoe je vragen maakt"));
    a.help->setShortcut(QKeySequence::HelpContents);

    // Shortcuts of the window: they work wherever the focus is in it (an editor in the table
    // keeps its own Ctrl+C, Ctrl+V and Ctrl+Z for the text in it).
    const QList<QAction*> all { a.openInstalled, a.openMine, a.openSchool, a.openFolder, a.save,
        a.saveForMe, a.saveToFolder, a.saveForSchool, a.tryAsPupil, a.print, a.pdf, a.close, a.undo,
        a.redo, a.cut, a.copy, a.paste, a.duplicate, a.add, a.remove, a.up, a.down, a.find,
        a.findNext, a.replace, a.revert, a.help };
    addActions(all);

    connect(a.openInstalled, &QAction::triggered, this, &TeacherWindow::openInstalled);
    connect(a.openMine, &QAction::triggered, this, &TeacherWindow::openMine);
    connect(a.openSchool, &QAction::triggered, this, &TeacherWindow::openSchool);
    // A cancelled dialog gives an empty string, and then nothing is opened and the present set
    // stays.
    connect(a.openFolder, &QAction::triggered, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, tr("Map met vragen openen"));
        if (!chosen.isEmpty())
            openFolder(chosen);
    });
    connect(a.save, &QAction::triggered, this, &TeacherWindow::save);
    connect(a.saveForMe, &QAction::triggered, this, &TeacherWindow::saveForMe);
    // As with opening: an empty answer means the dialog was cancelled, and nothing is written.
    connect(a.saveToFolder, &QAction::triggered, this, [this] {
        const QString chosen
            = QFileDialog::getExistingDirectory(this, tr("Map om de vragen in te bewaren"));
        if (!chosen.isEmpty())
            saveToFolder(chosen);
    });
    connect(a.saveForSchool, &QAction::triggered, this, &TeacherWindow::saveForSchool);
    connect(a.tryAsPupil, &QAction::triggered, this, &TeacherWindow::tryAsPupil);
    connect(a.print, &QAction::triggered, this, &TeacherWindow::print);
    connect(a.pdf, &QAction::triggered, this, &TeacherWindow::exportPdf);
    // Goes through closeEvent(), so the menu asks about unsaved work just as the window's close
    // button does.
    connect(a.close, &QAction::triggered, this, &QWidget::close);
    // Undo and redo through the window, so that a screen reader hears what was undone.
    disconnect(a.undo, &QAction::triggered, nullptr, nullptr);
    // createUndoAction() and createRedoAction() connect triggered to the stack themselves. Left in
    // place, one key press would undo or redo two steps. This drops every connection of the
    // signal, so it has to come before the connects below.
    disconnect(a.redo, &QAction::triggered, nullptr, nullptr);
    connect(a.undo, &QAction::triggered, this, [this] {
        // Read before undo(): afterwards the stack's text is already that of the command before
        // it.
        const QString what = model_.undoStack()->undoText();
        // The model's signals arrive during undo(). With the flag off announceLine() stays silent,
        // and only the message below is heard. The flag goes back on before anything else can be
        // edited.
        announceEdits_ = false;
        model_.undoStack()->undo();
        announceEdits_ = true;
        say(tr("Ongedaan gemaakt: %1.").arg(what));
    });
    // The mirror of undo: the text is read first, for after redo() it names the following command.
    connect(a.redo, &QAction::triggered, this, [this] {
        const QString what = model_.undoStack()->redoText();
        announceEdits_ = false;
        model_.undoStack()->redo();
        announceEdits_ = true;
        say(tr("Opnieuw gedaan: %1.").arg(what));
    });
    connect(a.cut, &QAction::triggered, this, &TeacherWindow::cutLines);
    connect(a.copy, &QAction::triggered, this, &TeacherWindow::copyLines);
    connect(a.paste, &QAction::triggered, this, &TeacherWindow::pasteLines);
    connect(a.duplicate, &QAction::triggered, this, &TeacherWindow::duplicateLines);
    connect(a.add, &QAction::triggered, this, [this] {
        // Without a current line the new one goes at the end. Otherwise it goes directly below:
        // with the cursor on row 2 the line becomes row 3, and the message, counting from 1, says
        // "Regel 4".
        const int row = currentRow() < 0 ? model_.rowCount() : currentRow() + 1;
        model_.insertLine(row);
        table_->setCurrentIndex(model_.index(row, 0));
        table_->setFocus();
        // pushedOut() is empty while the lines still fit; say() trims the space that is then left
        // over.
        say(tr("Regel %1 toegevoegd.").arg(row + 1) + QLatin1Char(' ') + pushedOut());
    });
    connect(a.remove, &QAction::triggered, this, [this] {
        // Empty only when there is no current line, and then nothing is removed. One line is named
        // by its number and more by their count: row 2 gives "regel 3 weggehaald", rows 2 and 4
        // give "2 regels weggehaald".
        const QList<int> lines = selectedLines();
        if (!lines.isEmpty())
            model_.removeLines(lines,
                lines.size() == 1 ? tr("regel %1 weggehaald").arg(lines.first() + 1)
                                  : tr("%1 weggehaald").arg(lineCount(lines.size())));
    });
    connect(a.up, &QAction::triggered, this, [this] {
        // Moving a line up is moving the one above it down: from row 4 this is moveDown(3), after
        // which the cursor goes to row 3. The cursor stays with its line, so pressing again moves
        // the same line on. Row 0 and no line at all (-1) do nothing.
        const int row = currentRow();
        if (row > 0) {
            model_.moveDown(row - 1);
            table_->setCurrentIndex(model_.index(row - 1, 0));
        }
    });
    connect(a.down, &QAction::triggered, this, [this] {
        // Only the current line moves, whatever else is selected. The last line has nowhere to go,
        // and -1 means there is no current line.
        const int row = currentRow();
        if (row >= 0 && row + 1 < model_.rowCount()) {
            model_.moveDown(row);
            table_->setCurrentIndex(model_.index(row + 1, 0));
        }
    });
    connect(a.find, &QAction::triggered, this, [this] {
        findBar_->show();
        findText_->setFocus();
        // The former search text is selected, so typing replaces it and Enter searches for it
        // again.
        findText_->selectAll();
    });
    // The focus goes to the field that still needs filling: the search text when that is empty,
    // else the replacement.
    connect(a.replace, &QAction::triggered, this, [this] {
        findBar_->show();
        (findText_->text().isEmpty() ? findText_ : replaceText_)->setFocus();
    });
    // With nothing to search for, the key opens the find bar instead of searching for an empty
    // text.
    connect(a.findNext, &QAction::triggered, this, [this] {
        if (findText_->text().isEmpty())
            actions_.find->trigger();
        else
            findNext(findText_->text());
    });
    connect(a.revert, &QAction::triggered, this, &TeacherWindow::revertToInstalled);
    connect(a.help, &QAction::triggered, this, &TeacherWindow::showHelp);
}

void TeacherWindow::buildMenus()
{
    auto& a = actions_;
    // The menus hold the actions themselves and not copies, so they grey out and change their
    // words together with the buttons and the tool bar.
    QMenu* file = menuBar()->addMenu(tr("&Bestand"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QMenu* open = file->addMenu(tr("&Openen"));
    open->addActions({ a.openInstalled, a.openMine, a.openSchool, a.openFolder });
    file->addSeparator();
    file->addActions({ a.save, a.saveForMe, a.saveToFolder, a.saveForSchool });
    file->addSeparator();
    file->addActions({ a.tryAsPupil, a.print, a.pdf });
    file->addSeparator();
    file->addAction(a.close);
    QMenu* edit = menuBar()->addMenu(tr("Be&werken"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addActions({ a.undo, a.redo });
    edit->addSeparator();
    edit->addActions({ a.cut, a.copy, a.paste, a.duplicate });
    edit->addSeparator();
    edit->addActions({ a.add, a.remove, a.up, a.down });
    edit->addSeparator();
    edit->addActions({ a.find, a.findNext, a.replace });
    edit->addSeparator();
    edit->addAction(a.revert);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(a.help);
}

void TeacherWindow::buildToolBar()
{
    auto& a = actions_;
    QToolBar* bar = addToolBar(tr("Werkbalk"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* action : { a.save, a.undo, a.redo, a.find, a.print, a.tryAsPupil, a.help }) {
        bar->addAction(action);
        // addAction() on the bar makes a tool button for the action; this fetches it, for the
        // names a screen reader and the object tree need.
        QWidget* button = bar->widgetForAction(action);
        // Taken from text() and not from the short icon text: the eye sees "Ongedaan maken", while
        // a screen reader also hears what would be undone.
        button->setAccessibleName(QString(action->text()).remove(u'&'));
        // The texts of undo and redo change with the stack, so the name is taken again at each
        // change of the action.
        connect(action, &QAction::changed, button,
            [button, action] { button->setAccessibleName(QString(action->text()).remove(u'&')); });
    }
    bar->widgetForAction(a.undo)->setObjectName(QStringLiteral("undo"));
    bar->widgetForAction(a.redo)->setObjectName(QStringLiteral("redo"));
    bar->widgetForAction(a.save)->setObjectName(QStringLiteral("save"));
    // The undo stack's words are long ("Ongedaan maken: regel 12: antwoord"): the bar shows the
    // short name, the tooltip and the menu the whole.
    for (QAction* action : { a.undo, a.redo })
        action->setIconText(QString(action->text()).section(u':', 0, 0).remove(u'&'));
    // Set again whenever the stack moves, so the buttons keep the short name while the action's
    // text changes with each command.
    connect(model_.undoStack(), &QUndoStack::indexChanged, this, [this] {
        actions_.undo->setIconText(tr("Ongedaan maken"));
        actions_.redo->setIconText(tr("Opnieuw"));
    });
    // indexChanged comes only with the first move of the stack; until then these lines give the
    // buttons their names.
    actions_.undo->setIconText(tr("Ongedaan maken"));
    actions_.redo->setIconText(tr("Opnieuw"));
}

void TeacherWindow::buildOpenRow(QWidget* parent, QBoxLayout* layout)
{
    auto& a = actions_;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Openen:"), parent));
    row->addWidget(
        buttonFor(a.openInstalled, parent, tr("Vragen van &METRIVO"), QStringLiteral("installed")));
    row->addWidget(buttonFor(a.openMine, parent, tr("Mijn &vragen"), QStringLiteral("mine")));
    row->addWidget(
        buttonFor(a.openSchool, parent, tr("Vragen van de &school"), QStringLiteral("school")));
    row->addWidget(buttonFor(a.openFolder, parent, tr("&Andere map…"), QStringLiteral("folder")));
    row->addStretch();
    layout->addLayout(row);
    // Made here and left empty: the label has no text until a set is opened.
    opened_ = new QLabel(parent);
    opened_->setObjectName(QStringLiteral("opened"));
    opened_->setWordWrap(true);
    opened_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(opened_);
}

QWidget* TeacherWindow::buildFileList(QWidget* parent)
{
    files_ = new QListWidget(parent);
    files_->setObjectName(QStringLiteral("files"));
    files_->setAccessibleName(tr("Bestanden: wat de leerling oefent"));
    files_->setWordWrap(true);
    files_->setTextElideMode(Qt::ElideNone);
    // The right mouse button shows the actions added to the list itself, which is just the one for
    // going back to the installed questions.
    files_->setContextMenuPolicy(Qt::ActionsContextMenu);
    files_->addAction(actions_.revert);
    // One item for each file, in the order of the set. The row in this list is used as the file's
    // index in the model, by showFile() and refreshFile(), so the list must not be sorted,
    // filtered or given other items.
    for (const SetFile& f : SetFiles::blank()) {
        auto* item = new QListWidgetItem(f.title, files_);
        item->setToolTip(f.ours);
    }
    // The list may be narrowed with the splitter; its titles then wrap.
    files_->setMinimumWidth(files_->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 10);
    // The list steers the model here; connectModel() does the reverse and sets the row when the
    // model has turned to another file.
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.showFile(row);
        showFindings();
    });
    return files_;
}

QWidget* TeacherWindow::buildTablePane(QWidget* parent)
{
    auto* pane = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(pane);
    title_->setWordWrap(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // Findings about the file as a whole; those about one line stand in the table's last column.
    // showFindings() fills and hides this label.
    fileFindings_ = new QLabel(pane);
    fileFindings_->setObjectName(QStringLiteral("fileFindings"));
    fileFindings_->setWordWrap(true);
    fileFindings_->setTextInteractionFlags(
        Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    table_ = new QTableView(pane);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(tr("Vragen"));
    table_->setModel(&model_);
    // A view does not take ownership of its delegate, so the table is given as its parent to have
    // it deleted.
    table_->setItemDelegate(new LiveDelegate(&model_, table_));
    // Cells are selected and not whole lines. The commands that work on lines ask selectedLines()
    // which lines those cells lie in.
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(true);
    // Tab leaves the table for the next widget instead of going from cell to cell; otherwise
    // someone on the keyboard would have to pass every cell to get out. The arrow keys move inside
    // the table.
    table_->setTabKeyNavigation(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The last column, the finding, has no width of its own and fills what the others leave.
    table_->horizontalHeader()->setStretchLastSection(true);
    // Columns can be dragged, but only until setColumnWidths() runs again, at a resize of the
    // window or a reset of the model.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Each line grows with its wrapped text, so a long finding is readable without opening it.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &TeacherWindow::showContextMenu);
    // The buddy ties the title to the table for a screen reader.
    title_->setBuddy(table_);
    layout->addWidget(title_);
    layout->addWidget(fileFindings_);
    layout->addWidget(table_, 1);

    auto& a = actions_;
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(buttonFor(a.add, pane, tr("Regel &toevoegen"), QStringLiteral("add")));
    lineRow->addWidget(buttonFor(a.remove, pane, tr("Regel w&eghalen"), QStringLiteral("remove")));
    lineRow->addWidget(buttonFor(a.up, pane, tr("Omh&oog"), QStringLiteral("up")));
    lineRow->addWidget(buttonFor(a.down, pane, tr("Om&laag"), QStringLiteral("down")));
    lineRow->addStretch();
    layout->addLayout(lineRow);
    return pane;
}

QWidget* TeacherWindow::buildFindBar(QWidget* parent)
{
    findBar_ = new QWidget(parent);
    findBar_->setObjectName(QStringLiteral("findBar"));
    auto* row = new QHBoxLayout(findBar_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(tr("Zoeken:"), findBar_);
    findText_ = new QLineEdit(findBar_);
    findText_->setObjectName(QStringLiteral("findText"));
    findText_->setAccessibleName(tr("Zoeken naar"));
    findLabel->setBuddy(findText_);
    auto* replaceLabel = new QLabel(tr("Vervangen door:"), findBar_);
    replaceText_ = new QLineEdit(findBar_);
    replaceText_->setObjectName(QStringLiteral("replaceText"));
    replaceText_->setAccessibleName(tr("Vervangen door"));
    replaceLabel->setBuddy(replaceText_);
    auto* next = new QPushButton(tr("Volgende"), findBar_);
    next->setObjectName(QStringLiteral("findNext"));
    auto* one = new QPushButton(tr("Vervang"), findBar_);
    one->setObjectName(QStringLiteral("replaceOne"));
    auto* all = new QPushButton(tr("Vervang alles"), findBar_);
    all->setObjectName(QStringLiteral("replaceAll"));
    auto* close = new QPushButton(tr("Sluiten"), findBar_);
    close->setObjectName(QStringLiteral("findClose"));
    // The element type is written out because the list mixes labels, line edits and buttons: from
    // those different pointer types the compiler cannot work out a common one. The order is that
    // in the row, from left to right.
    for (QWidget* w : std::initializer_list<QWidget*> {
             findLabel, findText_, replaceLabel, replaceText_, next, one, all, close })
        row->addWidget(w);
    for (QPushButton* b : { next, one, all, close })
        b->setAccessibleName(b->text());
    // Enter in the search field does the same as the "Volgende" button. The fields are read at the
    // moment of use, so the search takes what stands there now.
    connect(findText_, &QLineEdit::returnPressed, this, [this] { findNext(findText_->text()); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(findText_->text()); });
    connect(one, &QPushButton::clicked, this,
        [this] { replaceCurrent(findText_->text(), replaceText_->text()); });
    connect(all, &QPushButton::clicked, this,
        [this] { replaceAll(findText_->text(), replaceText_->text()); });
    // The focus has to go somewhere visible, since the button that had it disappears with the bar.
    connect(close, &QPushButton::clicked, this, [this] {
        findBar_->hide();
        table_->setFocus();
    });
    // Hidden until the find or replace action shows it; both actions only show the bar and set the
    // focus.
    findBar_->hide();
    return findBar_;
}

// Besides the buttons this makes status_, the label say() writes to, so it has to run before
// anything is reported.
void TeacherWindow::buildSaveRow(QWidget* parent, QBoxLayout* layout)
{
    auto& a = actions_;
    auto* row = new QHBoxLayout;
    row->addWidget(
        buttonFor(a.saveForMe, parent, tr("Bewaren voo&r mij"), QStringLiteral("saveForMe")));
    row->addWidget(buttonFor(
        a.saveToFolder, parent, tr("Bewaren i&n een map…"), QStringLiteral("saveToFolder")));
    row->addWidget(buttonFor(
        a.saveForSchool, parent, tr("Voor de hele s&chool…"), QStringLiteral("saveForSchool")));
    row->addWidget(
        buttonFor(a.tryAsPupil, parent, tr("&Probeer als leerling"), QStringLiteral("try")));
    row->addStretch();
    layout->addLayout(row);
    status_ = new QLabel(parent);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    status_->setAccessibleName(tr("Melding"));
    // A wrapping label asks for at least the width of its longest word. A long path in a message
    // would then push the window wider; a minimum of 1 prevents that.
    status_->setMinimumWidth(1);
    layout->addWidget(status_);
}

void TeacherWindow::connectModel()
{
    // A question file and a ladder file have different columns, so after a reset the widths are
    // shared out again.
    connect(&model_, &QAbstractItemModel::modelReset, this, &TeacherWindow::setColumnWidths);
    // The item of the changed file is refreshed even when another file is shown. The list then
    // follows the model, but only if it stands elsewhere: setting the row calls showFile() again
    // through the list's own signal.
    connect(&model_, &SetModel::fileChanged, this, [this](int file) {
        refreshFile(file);
        if (files_->currentRow() != model_.file())
            files_->setCurrentRow(model_.file());
        showFindings();
        // The mark is for the whole set, so it is asked of the set and not of this one file.
        setWindowModified(model_.set().changed());
    });
    // Puts the cursor on the line that changed, in the column it was in. The row is held to the
    // last one, for a removal at the end: row 5 with 5 lines left becomes row 4. Without a current
    // cell the column is -1, and 0 is taken.
    connect(&model_, &SetModel::lineChanged, this, [this](int file, int row) {
        table_->selectionModel()->setCurrentIndex(model_.index(std::min(row, model_.rowCount() - 1),
                                                      std::max(0, table_->currentIndex().column())),
            QItemSelectionModel::ClearAndSelect);
        announceLine(file, row);
    });
    // The unsaved mark follows the undo stack: an undo past a save is a change again.
    connect(model_.undoStack(), &QUndoStack::cleanChanged, this,
        [this] { setWindowModified(model_.set().changed()); });
}

void TeacherWindow::fitToScreen()
{
    // Never larger than the screen's free area (a 1024 × 768 screen less its panels).
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen to ask, a small one is assumed, so that the window stays modest.
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const QSize wanted(1400, 900);
    // Some room is kept free around the window. A free area of 1920 × 1040 leaves 1904 × 1000, so
    // the wanted 1400 × 900 fits; one of 1024 × 728 gives 1008 × 688.
    resize(wanted.boundedTo(room - QSize(16, 40)));
    // The minimum is held to the screen as well, or the window could not be made to fit on one
    // smaller than 640 × 480.
    setMinimumSize(QSize(640, 480).boundedTo(room));
}

void TeacherWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The widths are shares of the table's width and so depend on the window's size. The function
    // returns by itself when there is no table or no column yet.
    setColumnWidths();
}

void TeacherWindow::commitEditing()
{
    // A cell still being typed in belongs to the set: saved, tried, printed and asked about with
    // the rest, as an editor saves the line the cursor is on.
    if (!table_)
        return;
    // Open editors are children of the table's viewport. The delegate's signals are used to end
    // them, the same way the view hears of an edit finished by hand, so the model gets the text by
    // its usual path.
    QAbstractItemDelegate* delegate = table_->itemDelegate();
    for (QLineEdit* editor :
        table_->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        // The view hides a closed editor and deletes it later. Such a leftover has had its turn;
        // committing it again could write old text over the cell.
        if (!editor->isVisible())
            continue;
        // First the text to the model, then the editor closed: the other way round what was typed
        // would be lost. NoHint keeps the view from opening an editor in the next cell.
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The warning that the file has more lines than are asked, or an empty string while they fit. With
// linesRead() at 20, 20 lines give nothing and 21 give the message. Callers can add the result to
// their own message without a test.
QString TeacherWindow::pushedOut() const
{
    const SetFile& f = model_.current();
    if (f.rows.size() <= f.linesRead())
        return {};
    return tr("Let op: %1 heeft nu %2 regels; METRIVO vraagt alleen de eerste %3. De regels "
              "daarna staan gemarkeerd.")
        .arg(f.ours)
        .arg(f.rows.size())
        .arg(f.linesRead());
}

QString TeacherWindow::lineCount(qsizetype count)
{
    return count == 1 ? tr("1 regel") : tr("%1 regels").arg(count);
}

// The row counted from 0, or -1 when there is no current cell, as in an empty table. Callers have
// to test for -1 before using it as a row.
int TeacherWindow::currentRow() const
{
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QList<int> TeacherWindow::selectedLines() const
{
    // The selected lines when the current cell is one of them; else the current line.
    QList<int> lines;
    // Several selected cells of one line count once.
    for (const QModelIndex& i : table_->selectionModel()->selectedIndexes()) {
        if (!lines.contains(i.row()))
            lines << i.row();
    }
    if (!lines.contains(currentRow()))
        lines.clear();
    if (lines.isEmpty() && currentRow() >= 0)
        lines << currentRow();
    // The selection comes in no promised order. Sorted, the first element is the topmost line.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The one way to tell the teacher something: the text goes to the status label and to the
// announcer. It replaces the former message, so whoever wants to keep that one has to pass it
// along.
void TeacherWindow::say(const QString& message, bool problem)
{
    const QString text = message.trimmed();
    status_->setText(text);
    // An empty style sheet takes the red and the bold of an earlier problem away again.
    status_->setStyleSheet(
        problem ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    status_->setAccessibleDescription(text);
    // A screen reader hears what happened, wherever the focus is.
    announcer_->say(text);
    // A problem is also sent as an alert, which a screen reader may treat as more urgent than an
    // ordinary message.
    if (problem) {
        QAccessibleEvent alert(status_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TeacherWindow::announceLine(int file, int row)
{
    // Silent during undo and redo, which give their own message. A row of another file is skipped,
    // because the text below is looked up in the file that is shown; so is a row that no longer
    // exists after a removal.
    if (!announceEdits_ || file != model_.file() || row < 0 || row >= model_.rowCount())
        return;
    announcer_->say(tr("Regel %1: %2")
                        .arg(row + 1)
                        .arg(model_.index(row, model_.findingColumn()).data().toString()));
}

// Says in words where a file came from. An index outside the layers, such as -1, means it belongs
// to none of them and is called not yet saved.
QString TeacherWindow::layerWord(int layer) const
{
    const QList<Layers::Layer>& layers = model_.set().layers;
    if (layer < 0 || layer >= layers.size())
        return tr("nog niet bewaard");
    // There is no default on purpose of the check it allows: a compiler can warn when a new kind
    // lacks a case. The empty string after the switch is for a value that matches none.
    switch (layers[layer].kind) {
    case Layers::Kind::Installed:
        return tr("van METRIVO");
    case Layers::Kind::School:
        return tr("van de school");
    case Layers::Kind::User:
        return tr("van jou");
    case Layers::Kind::Here:
        return tr("uit de map");
    }
    return {};
}

void TeacherWindow::refreshFile(int file)
{
    // item() gives null for a row that is not in the list, and the set may hold fewer files than
    // the list has rows; in both cases there is nothing to show.
    QListWidgetItem* item = files_->item(file);
    if (!item || file >= model_.set().files.size())
        return;
    const SetFile& f = model_.set().files[file];
    const auto [errorCount, warningCount] = model_.counts(file);
    // Where it comes from: the layer it was read from, or the folder it was last saved to.
    int layer = f.layer;
    // A file whose folder is one of the layers' folders counts as from that layer, whatever
    // f.layer says. Absolute paths are compared, so a relative layer path matches too. If two
    // layers share a folder the later one wins; if none matches, f.layer stands.
    for (int i = 0; i < model_.set().layers.size(); ++i) {
        if (!f.from.isEmpty()
            && QFileInfo(f.from).absolutePath()
                == QFileInfo(model_.set().layers[i].path).absoluteFilePath())
            layer = i;
    }
    // An empty path means that the file was not found in any place, which goes before every
    // layer's word.
    QString second = f.from.isEmpty() ? tr("ontbreekt") : layerWord(layer);
    if (errorCount > 0)
        second += QStringLiteral("  ")
            + (errorCount == 1 ? tr("(1 fout)") : tr("(%1 fouten)").arg(errorCount));
    if (f.changed())
        second += QStringLiteral("  *");
    const QString text = f.title + u'\n' + second;
    item->setText(text);
    item->setToolTip(f.from.isEmpty() ? f.ours : QDir::toNativeSeparators(f.from));
    // For a screen reader the star becomes a word, and the warnings, which the visible text leaves
    // out, are added. A changed file of the teacher's own with 2 errors and 1 warning shows "van
    // jou  (2 fouten)  *" and is read with ", veranderd, 1 waarschuwing" after the errors.
    item->setData(Qt::AccessibleTextRole,
        f.title + QStringLiteral(", ") + second.remove(QStringLiteral("  *"))
            + (f.changed() ? tr(", veranderd") : QString())
            + (warningCount > 0 ? (warningCount == 1 ? tr(", 1 waarschuwing")
                                                     : tr(", %1 waarschuwingen").arg(warningCount))
                                : QString()));
}

void TeacherWindow::showFindings()
{
    // Before the first set is opened there is no current file to ask for.
    if (model_.set().files.isEmpty())
        return;
    const SetFile& f = model_.current();
    title_->setText(QStringLiteral("%1 (%2)").arg(f.title, f.ours));
    table_->setAccessibleName(f.title);
    const QStringList findings = model_.fileFindings();
    fileFindings_->setText(findings.join(u'\n'));
    // Hidden when there is nothing to tell, so that an empty label takes no height from the table.
    fileFindings_->setVisible(!findings.isEmpty());
}

void TeacherWindow::setColumnWidths()
{
    // Shares of the table's width: the question and the pupil's view wide, answer and unit
    // narrow; the finding takes the rest and wraps, each line as high as its finding needs.
    if (!table_ || model_.columnCount() == 0)
        return;
    // Counted as at least 400 wide: below that the columns stop shrinking and the table scrolls
    // sideways.
    const int width = std::max(table_->viewport()->width(), 400);
    const bool ladder = model_.current().isLadder();
    // The shares leave a part for the finding. At a width of 1000 the question columns get 270,
    // 100, 90 and 270, which leaves 270; the steps of a ladder add up to 75 percent and leave 250.
    const QList<int> question { 27, 10, 9, 27 }; // percent
    const QList<int> steps { 7, 20, 12, 16, 20 };
    const QList<int>& shares = ladder ? steps : question;
    // Never narrower than the column's name.
    const QFontMetrics header(table_->horizontalHeader()->font());
    // The last column is left out, since it stretches by itself. The two bounds also keep the loop
    // right should the model have fewer columns than there are shares.
    for (int c = 0; c < shares.size() && c < model_.columnCount() - 1; ++c) {
        const QString name = model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        table_->setColumnWidth(
            c, std::max(width * shares[c] / 100, header.horizontalAdvance(name) + 20));
    }
}

void TeacherWindow::showContextMenu(const QPoint& at)
{
    // The menu lives only for this call, but its actions belong to the window and stay. exec()
    // waits until something is chosen or the menu is closed.
    QMenu menu(this);
    auto& a = actions_;
    menu.addActions({ a.cut, a.copy, a.paste, a.duplicate });
    menu.addSeparator();
    menu.addActions({ a.add, a.remove, a.up, a.down });
    menu.addSeparator();
    menu.addActions({ a.undo, a.redo });
    // The point comes in the viewport's coordinates, below the header, so it is mapped from the
    // viewport and not from the table.
    menu.exec(table_->viewport()->mapToGlobal(at));
}

void TeacherWindow::closeEvent(QCloseEvent* event)
{
    // First the cell that is still being typed in: only then does the question about unsaved work
    // see that text as a change.
    commitEditing();
    // False means that the teacher does not want to go on, or that the work could not be kept; the
    // window then stays open with everything in it.
    if (!askToKeepWork(tr("stopt"))) {
        event->ignore();
        return;
    }
    event->accept();
}
