// The teacher's window: opening sets and saving them without losing a line, the files watched
// while they are open, the session's end, and trying the set as a pupil.
#include "TeacherWindow.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Makes two spellings of one path (a link, a "..") compare equal. canonicalFilePath() is empty for
// what does not exist, so a file still to be made falls back to its cleaned absolute path.
QString canonical(const QString& path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

// An empty path matches nothing, not even another empty one. It compares any two paths;
// saveWhole() also gives it files.
bool sameFolder(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && canonical(a) == canonical(b);
}

// The first folder on the way up that exists: whether a folder can be made is its say.
QString existingAncestor(QString path)
{
    // With only /a on disk, /a/b/c gives /a. The test for the root ends the climb where there is
    // no parent left.
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(path).exists() && path != QDir::rootPath())
        path = QFileInfo(path).absolutePath();
    return path;
}

QString listOf(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace

TeacherWindow::Answer TeacherWindow::askWithBox(
    QWidget* parent, Question question, const QString& text)
{
    // "[*]" is where Qt shows the mark for unsaved changes in a window title; a message box has no
    // use for it. The text is removed from a copy, not from the window's own title.
    QMessageBox box(QMessageBox::Warning, parent->windowTitle().remove(QStringLiteral("[*]")), text,
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("question"));
    switch (question) {
    case Question::Close: {
        // Bewaren is the default: Enter keeps the work.
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        box.button(QMessageBox::Save)->setText(tr("&Bewaren"));
        box.button(QMessageBox::Discard)->setText(tr("&Niet bewaren"));
        box.button(QMessageBox::Cancel)->setText(tr("&Annuleren"));
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        return clicked == QMessageBox::Save   ? Answer::Save
            : clicked == QMessageBox::Discard ? Answer::Discard
                                              : Answer::Cancel;
    }
    case Question::ChangedOnDisk:
    case Question::ChangedOutside: {
        QPushButton* reload = box.addButton(tr("&Opnieuw inlezen"), QMessageBox::DestructiveRole);
        QPushButton* keep = box.addButton(tr("&Mijn versie houden"), QMessageBox::AcceptRole);
        // Before a save the teacher can still back out, so there is a cancel button and it is the
        // default. After a change from outside there is no action to call off: Enter and Escape
        // then keep the window's lines.
        QPushButton* cancel = question == Question::ChangedOnDisk
            ? box.addButton(tr("&Annuleren"), QMessageBox::RejectRole)
            : nullptr;
        box.setDefaultButton(cancel ? cancel : keep);
        box.setEscapeButton(cancel ? cancel : keep);
        box.exec();
        return box.clickedButton() == reload ? Answer::Reload
            : box.clickedButton() == keep    ? Answer::Keep
                                             : Answer::Cancel;
    }
    case Question::ReplaceOtherLayer:
    case Question::ReplaceInFolder: {
        // Enter and Escape both leave the existing file alone; replacing takes a click or its
        // shortcut.
        QPushButton* replace = box.addButton(tr("&Vervangen"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(tr("&Annuleren"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == replace ? Answer::Replace : Answer::Cancel;
    }
    }
    return Answer::Cancel;
}

TeacherWindow::Answer TeacherWindow::ask(Question question, const QString& text)
{
    // Questions go through the callable asker_, so the code that saves and reloads deals only in
    // answers and builds no box itself.
    const Answer answer = asker_(question, text);
    return answer;
}

QString TeacherWindow::mayLoseWork(const QString& doing)
{
    QStringList names;
    for (const SetFile& f : model_.set().files) {
        if (f.changed())
            names << f.ours;
    }
    // An empty text means that nothing is unsaved; askToKeepWork() then goes on without asking.
    if (names.isEmpty())
        return {};
    return tr("Je veranderingen in %1 zijn nog niet bewaard. Bewaren voordat je %2?")
        .arg(listOf(names), doing);
}

bool TeacherWindow::askToKeepWork(const QString& doing)
{
    const QString question = mayLoseWork(doing);
    if (question.isEmpty())
        return true;
    // True lets the caller go on. Choosing to save counts only when save() itself returns true, so
    // a failed write or a cancel further on also stops the caller. Discarding touches nothing
    // here.
    switch (ask(Question::Close, question)) {
    case Answer::Save:
        return save();
    case Answer::Discard:
        return true;
    default:
        say(tr("Geannuleerd: je veranderingen staan nog in het venster."));
        return false;
    }
}

bool TeacherWindow::open(const QList<Layers::Layer>& layers, const QString& what)
{
    // Asked before anything is replaced, so a cancel leaves the old set and its layers in place.
    if (!askToKeepWork(tr("een andere set opent")))
        return false;
    // Must be in place before watchFiles(), which asks home() for the folder to watch, and home()
    // looks at the top layer.
    shownLayers_ = layers;
    model_.setSet(QuestionSet::read(layers));
    opened_->setText(what);
    // setSet() makes the model show file 0; the list is put on the same one.
    files_->setCurrentRow(0);
    for (int i = 0; i < model_.set().files.size(); ++i)
        refreshFile(i);
    showFindings();
    setWindowModified(false);
    watchFiles();
    say(tr("Geopend: %1").arg(what));
    return true;
}

void TeacherWindow::openInstalled()
{
    // With this as the only layer, home() points to the user's folder, so a save does not land in
    // the program's own set.
    open({ { Layers::Kind::Installed, places_.installedData, places_.installedData } },
        tr("de vragen van METRIVO (%1); bewaren doe je voor jezelf")
            .arg(QDir::toNativeSeparators(places_.installedData)));
}

void TeacherWindow::openSchool()
{
    // The user's layer is taken out so that the teacher sees what the school's set gives by
    // itself. What is then on top also decides where save() writes.
    QList<Layers::Layer> layers = Layers::stack(places_.installedData, QString());
    layers.erase(std::remove_if(layers.begin(), layers.end(),
                     [](const Layers::Layer& l) { return l.kind == Layers::Kind::User; }),
        layers.end());
    // last() needs at least one layer to be left. If that is not the school's, there is no school
    // set and the text says so.
    open(layers,
        layers.last().kind == Layers::Kind::School
            ? tr("de vragen van de school (%1) over die van METRIVO").arg(Layers::schoolFolder())
            : tr("de vragen van METRIVO: de school heeft geen eigen vragen (%1)")
                  .arg(Layers::schoolFolder()));
}

void TeacherWindow::openMine()
{
    open(Layers::stack(places_.installedData, QString()),
        tr("jouw vragen (%1), daaronder die van de school en van METRIVO")
            .arg(Layers::userFolder()));
}

QString TeacherWindow::dataFolderOf(const QString& folder) const
{
    // The folder METRIVO is started from holds Data; a folder called Data, or one that already
    // holds question files itself, is the Data folder.
    if (QFileInfo(folder).fileName().compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
        return folder;
    // For a folder "stick": with a Data folder in it the answer is stick/Data; without one, but
    // with question files, it is stick itself; when it has neither, it is stick/Data again, which
    // need not exist yet.
    const QString dataFolder = QDir(folder).filePath(QStringLiteral("Data"));
    if (!QFileInfo(dataFolder).isDir() && !DataCheck::overlay(folder).own.isEmpty())
        return folder;
    return dataFolder;
}

void TeacherWindow::openFolder(const QString& folder)
{
    // What METRIVO reads when started from the folder above that Data.
    const QString dataFolder = QFileInfo(dataFolderOf(folder)).absoluteFilePath();
    QList<Layers::Layer> layers = Layers::stack(places_.installedData, QString());
    const bool exists = QFileInfo(dataFolder).isDir();
    // A folder that is already one of the layers is not added twice. Otherwise it goes on top even
    // if it does not exist yet, so that home() gives it as the place to save and saving makes it.
    if (std::none_of(layers.begin(), layers.end(),
            [&](const Layers::Layer& l) { return sameFolder(l.path, dataFolder); }))
        layers.append({ Layers::Kind::Here, dataFolder, dataFolder });
    // Files are counted only in a folder that exists; 0 chooses the text that tells where a save
    // will put them.
    const int own = exists ? static_cast<int>(DataCheck::overlay(dataFolder).own.size()) : 0;
    open(layers,
        own > 0 ? tr("de vragen in %1 (eigen bestanden: %2), daaronder die van jou, de school en "
                     "METRIVO")
                      .arg(QDir::toNativeSeparators(dataFolder))
                      .arg(own)
                : tr("%1 heeft nog geen vragen: je ziet die van jou, de school en METRIVO; "
                     "bewaren zet ze in %1")
                      .arg(QDir::toNativeSeparators(dataFolder)));
}

TeacherWindow::Home TeacherWindow::home() const
{
    // The highest layer opened, unless it is the program's own set: that one is not a teacher's.
    if (!shownLayers_.isEmpty()) {
        // Layers lie lowest first, so the last one is on top and wins when files are read.
        const Layers::Layer& top = shownLayers_.last();
        switch (top.kind) {
        // Both go to the return below: the installed set is not to be saved over, and the user's
        // layer is that folder already.
        case Layers::Kind::Installed:
        case Layers::Kind::User:
            break;
        case Layers::Kind::School:
            return { top.path, tr("voor de hele school") };
        case Layers::Kind::Here:
            return { top.path, tr("in de map") };
        }
    }
    return { Layers::userFolder(), tr("voor jou") };
}

bool TeacherWindow::save()
{
    // First of all, so that a cell still being typed in counts as a change when saveEdited() looks
    // for them.
    commitEditing();
    const Home h = home();
    return saveEdited(h.folder, h.where);
}

bool TeacherWindow::saveForMe()
{
    commitEditing();
    // The user's folder whatever is on top, so a set opened from the school or a folder can be
    // kept for oneself.
    return saveEdited(Layers::userFolder(), tr("voor jou"));
}

bool TeacherWindow::saveToFolder(const QString& folder)
{
    commitEditing();
    const QString dataFolder = dataFolderOf(folder);
    // The set's own folder: what was edited, as Ctrl+S does.
    if (!shownLayers_.isEmpty() && sameFolder(shownLayers_.last().path, dataFolder))
        return saveEdited(dataFolder, tr("in de map"));
    // Another folder gets all that differs from the installed set, since the edited files alone
    // would not give the same set there.
    return saveWhole(dataFolder, tr("in de map"));
}

bool TeacherWindow::saveForSchool()
{
    commitEditing();
    // An admin (or a teacher who may write there) saves it at once, the folder made when it may
    // be; anyone else is told how an admin puts the set there.
    const QString school = Layers::schoolFolder();
    // The school's folder may not exist yet. Its nearest existing parent then tells whether it can
    // be made; if it does exist, the test is on the folder itself.
    const QFileInfo above(existingAncestor(school));
    if (above.isDir() && above.isWritable()) {
        if (!shownLayers_.isEmpty() && sameFolder(shownLayers_.last().path, school))
            return saveEdited(school, tr("voor de hele school"));
        return saveWhole(school, tr("voor de hele school"));
    }
    say(tr("Alleen een beheerder mag vragen voor de hele school klaarzetten (in %1); er is niets "
           "bewaard. Bewaar de vragen eerst voor jezelf (\"Bewaren voor mij\") of in een map, "
           "bijvoorbeeld op een USB-stick, en vraag de beheerder die bestanden te kopiëren naar "
           "%1. De beheerder typt dan: sudo mkdir -p %1 en sudo cp %2/*.txt %1/")
            .arg(school, Layers::userFolder()),
        true);
    return false;
}

bool TeacherWindow::makeFolder(const QString& folder)
{
    // mkpath() also succeeds when the folder is already there.
    if (QDir().mkpath(folder))
        return true;
    say(tr("De map %1 kan niet worden gemaakt; er is niets bewaard.")
            .arg(QDir::toNativeSeparators(folder)),
        true);
    return false;
}

bool TeacherWindow::saveEdited(const QString& folder, const QString& where)
{
    QuestionSet& set = model_.set();
    // Indexes, not copies: the files are looked up again when they are asked about and written.
    QList<int> edited;
    for (int i = 0; i < set.files.size(); ++i) {
        if (set.files[i].changed())
            edited << i;
    }
    // Having nothing to save counts as success, so a caller that waits for the save can go on.
    if (edited.isEmpty()) {
        say(tr("Niets bewaard: er is niets veranderd sinds het openen of het laatste bewaren."));
        return true;
    }
    // First every question, then every write: a cancel leaves everything as it was.
    QList<int> toWrite;
    for (const int i : edited) {
        const SetFile& f = set.files[i];
        // Finds the name in the letter case used in the folder, so Lengte1a.txt is replaced and
        // does not get a lengte1a.txt beside it.
        const QString target = SetFiles::pathIn(folder, f.ours);
        const DiskStamp now = DiskStamp::of(target);
        // Tells saving a file back where it came from apart from putting it over some other file.
        // Paths are compared in canonical form, so another spelling does not count as another
        // file.
        const bool same = !f.from.isEmpty() && canonical(f.from) == canonical(target);
        Answer answer = Answer::Keep;
        // Three cases. Its own file is asked about only when the disk no longer matches the stamp;
        // another file that is already there is asked about each time; a file that does not exist
        // yet is written without a question.
        if (same && now != f.stamp)
            answer = ask(Question::ChangedOnDisk,
                now.exists
                    ? tr("%1 is veranderd sinds je het opende (door een ander programma of een "
                         "ander venster). Opnieuw inlezen (je veranderingen in dit bestand gaan "
                         "weg; Ongedaan maken haalt ze terug), jouw versie bewaren, of annuleren?")
                          .arg(QDir::toNativeSeparators(target))
                    : tr("%1 is weggehaald sinds je het opende. Jouw versie bewaren, of "
                         "annuleren?")
                          .arg(QDir::toNativeSeparators(target)));
        else if (!same && now.exists)
            answer = ask(Question::ReplaceOtherLayer,
                tr("%1 bestaat al (%2). Je hebt %3 geopend %4; bewaren vervangt dat bestand door "
                   "wat je hier ziet. Vervangen?")
                    .arg(f.ours, QDir::toNativeSeparators(target), f.title, layerWord(f.layer)));
        // A file that is gone cannot be read again, so that answer counts as a cancel.
        if (answer == Answer::Cancel || (answer == Answer::Reload && !now.exists)) {
            say(tr("Niets bewaard: je hebt het bewaren geannuleerd."));
            return false;
        }
        if (answer == Answer::Reload) {
            reloadFile(i, target, tr("opnieuw ingelezen"));
            continue;
        }
        toWrite << i;
    }
    if (!makeFolder(folder))
        return false;
    QStringList written;
    for (const int i : toWrite) {
        // A copy: a new form for the file reaches the set only after the write has succeeded.
        SetFile out = set.files[i];
        const QString target = SetFiles::pathIn(folder, out.ours);
        // A new file is UTF-8 with the shipped files' CR LF; one that is there keeps its form.
        if (!QFileInfo::exists(target) && !sameFolder(QFileInfo(out.from).path(), folder)) {
            out.utf8 = true;
            out.bom = false;
            out.crlf = true;
        }
        // A failure stops the saving halfway. Files written before it are already marked saved, so
        // the next save takes only the rest, and the message names which those are.
        if (const QString failure = SetFiles::writeFile(target, out.bytes()); !failure.isEmpty()) {
            say((written.isEmpty()
                        ? tr("Niets bewaard. ")
                        : tr("Bewaard %1 (%2): %3. Niet bewaard: ")
                              .arg(where, QDir::toNativeSeparators(folder), listOf(written)))
                    + failure,
                true);
            watchFiles();
            return false;
        }
        // The set keeps the form that was written, so the next save of this file uses it again.
        set.files[i].utf8 = out.utf8;
        set.files[i].bom = out.bom;
        set.files[i].crlf = out.crlf;
        // Records the lines, the path and the new stamp; without that, the next look at the disk
        // would take our own write for a change from outside.
        model_.markSaved(i, target);
        written << QStringLiteral("%1 (%2)").arg(
            QFileInfo(target).fileName(), lineCount(out.rows.size()));
    }
    // The stack holds the steps of all files, so it is clean only when no file is left with
    // changes.
    if (!model_.set().changed())
        model_.undoStack()->setClean();
    setWindowModified(model_.set().changed());
    watchFiles();
    // Nothing written at this point means that every edited file was read again from disk.
    say(written.isEmpty() ? tr("Niets bewaard: de veranderde bestanden zijn opnieuw ingelezen.")
                          : tr("Bewaard %1 in %2: %3.")
                                .arg(where, QDir::toNativeSeparators(folder), listOf(written)));
    return true;
}

bool TeacherWindow::saveWhole(const QString& folder, const QString& where)
{
    // The set as the window shows it: every file that differs from the program's own (from any
    // layer, edited or not), so that the folder gives the same set on another computer; and a
    // file the folder already has in another form, which the program there would read instead.
    QuestionSet& set = model_.set();
    struct Write {
        int file;
        QString target;
    };
    // Collected first, so that one question can cover all the files to be replaced and nothing is
    // written before the answer.
    QList<Write> writes;
    QStringList replaced;
    for (int i = 0; i < set.files.size(); ++i) {
        const SetFile& f = set.files[i];
        const QString target = SetFiles::pathIn(folder, f.ours);
        const bool there = QFileInfo::exists(target);
        // A file equal to the installed one can be left out of a folder without it: the program
        // finds those lines in its own set anyway.
        const bool sameAsOurs = f.rows == SetFiles::installedRows(places_.installedData, f);
        if (there) {
            // Loaded into a copy, so the set in the window stays untouched. A file that cannot be
            // read counts as different and is written.
            SetFile onDisk = f;
            if (onDisk.load(target) && onDisk.rows == f.rows)
                continue; // already so
            // Only files that did not come from this very path are named in the question.
            if (!sameFolder(f.from, target))
                replaced << QFileInfo(target).fileName();
        } else if (sameAsOurs) {
            // Left out only when the folder has no such file. If it has one with other lines, even
            // the installed lines must be written, as the folder's file would win.
            continue;
        }
        writes << Write { i, target };
    }
    // Nothing to write is a success: the folder already gives this set.
    if (writes.isEmpty()) {
        say(tr("Niets bewaard %1 (%2): alle vragen zijn gelijk aan die van METRIVO of staan er "
               "al zo in.")
                .arg(where, QDir::toNativeSeparators(folder)));
        return true;
    }
    if (!replaced.isEmpty()
        && ask(Question::ReplaceInFolder,
               tr("In %1 staan al andere vragen: %2. Vervangen door de vragen zoals je ze hier "
                  "ziet?")
                   .arg(QDir::toNativeSeparators(folder), listOf(replaced)))
            != Answer::Replace) {
        say(tr("Niets bewaard: je hebt het bewaren geannuleerd."));
        return false;
    }
    if (!makeFolder(folder))
        return false;
    QStringList written;
    for (const Write& w : writes) {
        SetFile out = set.files[w.file];
        // A file new to the folder is written as UTF-8 without a byte order mark, with CR LF,
        // whatever form its source had.
        if (!QFileInfo::exists(w.target)) {
            out.utf8 = true;
            out.bom = false;
            out.crlf = true;
        }
        if (const QString failure = SetFiles::writeFile(w.target, out.bytes());
            !failure.isEmpty()) {
            say((written.isEmpty()
                        ? tr("Niets bewaard. ")
                        : tr("Bewaard %1 (%2): %3. Niet bewaard: ")
                              .arg(where, QDir::toNativeSeparators(folder), listOf(written)))
                    + failure,
                true);
            return false;
        }
        written << QStringLiteral("%1 (%2)").arg(
            QFileInfo(w.target).fileName(), lineCount(out.rows.size()));
    }
    say(tr("Bewaard %1 in %2: %3. De andere bestanden zijn gelijk aan die van METRIVO.")
            .arg(where, QDir::toNativeSeparators(folder), listOf(written)));
    // This was a copy for elsewhere: nothing is marked saved, so edits still count as unsaved and
    // each file keeps the source it was read from.
    return true;
}

void TeacherWindow::reloadFile(int file, const QString& path, const QString& why)
{
    // Read into a copy: when the file cannot be read, the lines in the window stay.
    SetFile loaded = model_.set().files[file];
    if (!loaded.load(path))
        return;
    const bool wasShown = model_.file() == file;
    // Remembered because replacing the lines makes the model show this file.
    const int row = files_->currentRow();
    // Goes over the undo stack, so Undo brings the teacher's lines back. With equal lines there is
    // no step, but the form and the stamp are still updated below.
    model_.replaceFile(file, loaded.rows, tr("%1 %2").arg(loaded.ours, why));
    SetFile& f = model_.set().files[file];
    f.utf8 = loaded.utf8;
    f.bom = loaded.bom;
    f.crlf = loaded.crlf;
    // After the lines are replaced, because it takes the lines the model holds at that moment as
    // the saved ones.
    model_.markSaved(file, path);
    if (!wasShown)
        files_->setCurrentRow(row);
}

void TeacherWindow::watchFiles()
{
    // A file written in its place (as editors and we ourselves do) leaves the watch: watch anew.
    QStringList paths;
    for (const SetFile& f : model_.set().files) {
        if (!f.from.isEmpty() && QFileInfo::exists(f.from))
            paths << f.from;
    }
    // The folder is watched as well as the files, since a file that newly appears in it has no
    // watch of its own.
    const QString homeFolder = home().folder;
    if (QFileInfo(homeFolder).isDir())
        paths << homeFolder;
    const QStringList old = watcher_.files() + watcher_.directories();
    // Qt warns when it is given an empty list of paths, here and when adding them.
    if (!old.isEmpty())
        watcher_.removePaths(old);
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

void TeacherWindow::onDiskChanged()
{
    // A question below runs its own event loop, in which the watcher can signal again; without
    // this a second round would start inside the first.
    if (checkingDisk_)
        return;
    checkingDisk_ = true;
    const QString homeFolder = home().folder;
    // True when the set on screen has the save folder on top. With the installed set open, the
    // save folder is the user's and its files must not slip into view.
    const bool homeShown
        = !shownLayers_.isEmpty() && sameFolder(shownLayers_.last().path, homeFolder);
    QStringList reloaded;
    for (int i = 0; i < model_.set().files.size(); ++i) {
        const SetFile& f = model_.set().files[i];
        // A file of the teacher's own folder that appeared (saved by a second window or copied
        // there) takes the place of the lower layer's, as the program would read it.
        // Only where that folder is the top of the set shown: the program's own set stays its own.
        QString path = f.from;
        // Looked up for each file, because the file may have come from a lower layer and now also
        // exist here.
        const QString own = SetFiles::pathIn(homeFolder, f.ours);
        if (homeShown && QFileInfo::exists(own)
            && !sameFolder(QFileInfo(f.from).path(), homeFolder))
            path = own;
        const DiskStamp now = DiskStamp::of(path);
        // Nothing to do for a file without a source, or for one that still matches its stamp. A
        // file that has appeared in the save folder always goes on, since its path is not the one
        // it was read from.
        if (path.isEmpty() || (path == f.from && now == f.stamp))
            continue;
        if (!now.exists) {
            // Gone: the lines stay in the window, to be saved again.
            model_.set().files[i].stamp = now;
            // With no saved lines, changed() is true for a file that has lines, so a save writes
            // it again. The stamp now says that the file is gone, so saveEdited() does not ask
            // about that once more.
            model_.set().files[i].savedRows.clear();
            refreshFile(i);
            say(tr("%1 is weggehaald buiten dit venster; de regels staan nog hier. Bewaar ze om "
                   "het bestand terug te zetten.")
                    .arg(QDir::toNativeSeparators(path)));
            continue;
        }
        // Without edits there is nothing to lose, so the new lines come in without a question.
        if (!f.changed()) {
            reloadFile(i, path, tr("opnieuw ingelezen"));
            reloaded << f.ours;
            continue;
        }
        const Answer answer = ask(Question::ChangedOutside,
            tr("%1 is buiten dit venster veranderd (door een ander programma of een ander "
               "venster), en je hebt het hier ook veranderd. Opnieuw inlezen (je veranderingen "
               "gaan weg; Ongedaan maken haalt ze terug) of jouw versie houden?")
                .arg(QDir::toNativeSeparators(path)));
        // When the lines are kept for a file that appeared in the save folder, the stamp stays,
        // because it belongs to the lower file. A save there then asks before it replaces the new
        // one.
        if (answer == Answer::Reload) {
            reloadFile(i, path, tr("opnieuw ingelezen"));
            reloaded << f.ours;
        } else if (path == f.from) {
            // Kept: the next save writes it without asking again about this change.
            model_.set().files[i].stamp = now;
        }
    }
    if (!reloaded.isEmpty()) {
        setWindowModified(model_.set().changed());
        say(tr("Buiten dit venster veranderd en opnieuw ingelezen: %1. Ongedaan maken zet je "
               "vorige regels terug.")
                .arg(listOf(reloaded)));
    }
    // The files may have been replaced and their sources may have changed, so the watch is set up
    // again at the end.
    watchFiles();
    checkingDisk_ = false;
}

QString TeacherWindow::writeRecovery()
{
    // Beside the teacher's own set, a folder of its own for each time: it is opened as any folder
    // (Andere map…), and nothing of the teacher's is written over.
    const QString base = QFileInfo(Layers::userFolder()).absolutePath();
    // The time down to the second is in the folder's name. The files go into a Data folder inside
    // it, which dataFolderOf() finds when the outer folder is opened.
    const QString folder = QDir(base).filePath(QStringLiteral("herstel-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + QStringLiteral("/Data"));
    if (!QDir().mkpath(folder))
        return {};
    bool any = false;
    for (const SetFile& f : model_.set().files) {
        // Only files with unsaved edits are written; the others can still be read from where they
        // came.
        if (f.changed() && SetFiles::writeFile(QDir(folder).filePath(f.ours), f.bytes()).isEmpty())
            any = true;
    }
    // An empty result says that no file was written, even if the folder itself was made.
    return any ? folder : QString();
}

bool TeacherWindow::endSession(bool mayAsk)
{
    commitEditing();
    // The open cell is taken in first, so a change that is still being typed counts here.
    if (!model_.set().changed())
        return true;
    if (mayAsk)
        return askToKeepWork(tr("je afmeldt"));
    // When no question may be asked, the edits go to a recovery folder and the session can end.
    // recoveryFolder_ stays empty if nothing could be written.
    recoveryFolder_ = writeRecovery();
    return true;
}

bool TeacherWindow::tryAsPupil()
{
    commitEditing();
    // One pupil program at a time: starting another would replace the process object and remove
    // the folder the first is running in.
    if (pupil_ && pupil_->state() != QProcess::NotRunning) {
        say(tr("METRIVO loopt al; sluit het eerst."), true);
        return false;
    }
    // Exactly this set: all fifteen files as they are now, in a folder of their own, with the
    // installed music beside them; the program started there reads nothing else.
    pupil_.reset();
    // The old temporary folder is deleted when the new one takes its place, so it lasts until the
    // next try.
    pupilFolder_ = std::make_unique<QTemporaryDir>();
    QString failure = pupilFolder_->isValid()
        ? SetFiles::saveAll(model_.set(), pupilFolder_->filePath(QStringLiteral("Data")))
        : tr("Er is geen tijdelijke map.");
    if (failure.isEmpty() && !places_.music.isEmpty())
        QFile::link(places_.music, pupilFolder_->filePath(QStringLiteral("Geluid")));
    if (!failure.isEmpty()) {
        // Removes the half-filled folder; nothing has been started yet.
        pupilFolder_.reset();
        say(tr("METRIVO kan niet starten: %1").arg(failure), true);
        return false;
    }
    // Otherwise the report on this run could quote errors of the one before.
    pupilErrors_.clear();
    pupil_ = std::make_unique<QProcess>();
    pupil_->setProgram(places_.pupilProgram);
    pupil_->setArguments({});
    pupil_->setWorkingDirectory(pupilFolder_->path());
    // Its output goes on to ours; its errors are kept too, to say why it stopped.
    pupil_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // Connected before the start, so that no early output and no quick end is missed.
    connect(pupil_.get(), &QProcess::readyReadStandardError, this, [this] {
        const QByteArray bytes = pupil_->readAllStandardError();
        fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        // Only the last 2000 characters are kept, so a program that keeps writing errors does not
        // fill the memory.
        pupilErrors_ = (pupilErrors_ + QString::fromLocal8Bit(bytes)).right(2000);
    });
    connect(pupil_.get(), &QProcess::finished, this, &TeacherWindow::pupilEnded);
    pupil_->start();
    // Holds the window for 10 seconds at most. After a failure the process is not running, so the
    // check at the top lets the teacher try again.
    if (!pupil_->waitForStarted(10000)) {
        say(tr("METRIVO kan niet starten: %1").arg(pupil_->errorString()), true);
        return false;
    }
    // Errors are counted over all files, not just the one shown, because the pupil program gets
    // the whole set. They do not prevent the start; the teacher is only warned.
    int errorCount = 0;
    for (int i = 0; i < model_.set().files.size(); ++i)
        errorCount += model_.counts(i).first;
    say(errorCount == 0
            ? tr("METRIVO is gestart met deze vragen. Sluit het als je klaar bent.")
            : tr("METRIVO is gestart met deze vragen. Let op: de set heeft fouten (%1); "
                 "bij zo'n regel kan METRIVO stoppen.")
                  .arg(errorCount));
    return true;
}

void TeacherWindow::pupilEnded(int exitCode, QProcess::ExitStatus status)
{
    // Only a normal end with code 0 counts as closed by the pupil; everything else is reported
    // with the last errors.
    if (status == QProcess::NormalExit && exitCode == 0) {
        say(tr("METRIVO is gesloten."));
        return;
    }
    // The last three lines: of a, b, c, d it keeps b, c, d. Trimming first stops a final line end
    // from counting as an empty line.
    const QString last = pupilErrors_.trimmed().section(u'\n', -3);
    // After a crash the exit code means nothing, so it is left out. The program's own text is
    // filled in last, so a "%1" in it is not replaced.
    say(status == QProcess::CrashExit
            ? tr("METRIVO is vastgelopen en gestopt. %1").arg(last)
            : tr("METRIVO is gestopt met een fout (afsluitcode %1). %2").arg(exitCode).arg(last),
        true);
}
