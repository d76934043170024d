#include "TeacherWindow.h"

#include <QAccessible>
#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyledItemDelegate>

namespace {

// The table's editor: what is typed reaches the model at once, for the line's finding.
class LiveDelegate : public QStyledItemDelegate {
public:
    explicit LiveDelegate(SetModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , model_(model)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const QPersistentModelIndex at(index);
            QObject::connect(line, &QLineEdit::textEdited, model_,
                [model = model_, at](const QString& text) { model->preview(at, text); });
        }
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        model_->endPreview();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    SetModel* model_;
};

QPushButton* button(
    QWidget* parent, const QString& text, const QString& name, const QString& description = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(QString(text).remove(u'&'));
    if (!description.isEmpty()) {
        b->setAccessibleDescription(description);
        b->setToolTip(description);
    }
    return b;
}

} // namespace

TeacherWindow::TeacherWindow(Places places, QWidget* parent)
    : QWidget(parent)
    , places_(std::move(places))
{
    setWindowTitle(QStringLiteral("METRIVO — vragen maken"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);

    auto* openRow = new QHBoxLayout;
    openRow->addWidget(new QLabel(QStringLiteral("Openen:"), this));
    auto* installed = button(this, QStringLiteral("Vragen van &METRIVO"),
        QStringLiteral("installed"), QStringLiteral("begin met de vragen die bij METRIVO horen"));
    auto* mine = button(this, QStringLiteral("Mijn &vragen"), QStringLiteral("mine"),
        QStringLiteral("de vragen die je voor jezelf hebt bewaard"));
    auto* school = button(this, QStringLiteral("Vragen van de &school"), QStringLiteral("school"),
        QStringLiteral("de vragen die de beheerder voor de hele school heeft klaargezet"));
    auto* folder = button(this, QStringLiteral("Andere &map…"), QStringLiteral("folder"),
        QStringLiteral("de vragen in een map naar keuze"));
    for (QPushButton* b : { installed, mine, school, folder })
        openRow->addWidget(b);
    openRow->addStretch();
    layout->addLayout(openRow);
    opened_ = new QLabel(this);
    opened_->setWordWrap(true);
    layout->addWidget(opened_);

    auto* splitter = new QSplitter(this);
    files_ = new QListWidget(splitter);
    files_->setObjectName(QStringLiteral("files"));
    files_->setAccessibleName(QStringLiteral("Bestanden: wat de leerling oefent"));
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(right);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    fileFindings_ = new QLabel(right);
    fileFindings_->setObjectName(QStringLiteral("fileFindings"));
    fileFindings_->setWordWrap(true);
    fileFindings_->setTextInteractionFlags(
        Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    table_ = new QTableView(right);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(QStringLiteral("Vragen"));
    table_->setModel(&model_);
    table_->setItemDelegate(new LiveDelegate(&model_, table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(true);
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TeacherWindow::setColumnWidths);
    title_->setBuddy(table_);
    rightLayout->addWidget(title_);
    rightLayout->addWidget(fileFindings_);
    rightLayout->addWidget(table_, 1);

    auto* lineRow = new QHBoxLayout;
    auto* add = button(right, QStringLiteral("Regel &toevoegen"), QStringLiteral("add"),
        QStringLiteral("een lege regel onder de gekozen regel"));
    auto* remove = button(right, QStringLiteral("Regel &weghalen"), QStringLiteral("remove"));
    auto* up = button(right, QStringLiteral("Om&hoog"), QStringLiteral("up"),
        QStringLiteral("de gekozen regel een plaats omhoog"));
    auto* down = button(right, QStringLiteral("Om&laag"), QStringLiteral("down"),
        QStringLiteral("de gekozen regel een plaats omlaag"));
    auto* undo = button(right, QStringLiteral("&Ongedaan maken"), QStringLiteral("undo"));
    auto* redo = button(right, QStringLiteral("Opn&ieuw"), QStringLiteral("redo"));
    for (QPushButton* b : { add, remove, up, down, undo, redo })
        lineRow->addWidget(b);
    lineRow->addStretch();
    rightLayout->addLayout(lineRow);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* saveRow = new QHBoxLayout;
    auto* forMe = button(this, QStringLiteral("&Bewaren voor mij"), QStringLiteral("saveForMe"),
        QStringLiteral("jouw leerlingen krijgen deze vragen als ze METRIVO op deze computer onder "
                       "jouw naam starten"));
    auto* inFolder = button(this, QStringLiteral("Bewaren in &een map…"),
        QStringLiteral("saveToFolder"),
        QStringLiteral("bewaar de vragen in een map naar keuze, bijvoorbeeld op een USB-stick"));
    auto* forSchool
        = button(this, QStringLiteral("Voor de &hele school…"), QStringLiteral("saveForSchool"),
            QStringLiteral("de vragen voor iedereen op deze computer"));
    auto* tryIt = button(this, QStringLiteral("&Probeer als leerling"), QStringLiteral("try"),
        QStringLiteral("start METRIVO met precies deze vragen"));
    for (QPushButton* b : { forMe, inFolder, forSchool, tryIt })
        saveRow->addWidget(b);
    saveRow->addStretch();
    layout->addLayout(saveRow);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    status_->setAccessibleName(QStringLiteral("Melding"));
    layout->addWidget(status_);

    connect(installed, &QPushButton::clicked, this, &TeacherWindow::openInstalled);
    connect(mine, &QPushButton::clicked, this, &TeacherWindow::openMine);
    connect(school, &QPushButton::clicked, this, &TeacherWindow::openSchool);
    connect(folder, &QPushButton::clicked, this, [this] {
        const QString chosen
            = QFileDialog::getExistingDirectory(this, QStringLiteral("Map met vragen openen"));
        if (!chosen.isEmpty())
            openFolder(chosen);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        const int row = currentRow() < 0 ? model_.rowCount() : currentRow() + 1;
        model_.insertLine(row);
        table_->setCurrentIndex(model_.index(row, 0));
        table_->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this] { model_.removeLine(currentRow()); });
    connect(up, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        if (row > 0) {
            model_.moveDown(row - 1);
            table_->setCurrentIndex(model_.index(row - 1, 0));
        }
    });
    connect(down, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        if (row >= 0 && row + 1 < model_.rowCount()) {
            model_.moveDown(row);
            table_->setCurrentIndex(model_.index(row + 1, 0));
        }
    });
    connect(undo, &QPushButton::clicked, model_.undoStack(), &QUndoStack::undo);
    connect(redo, &QPushButton::clicked, model_.undoStack(), &QUndoStack::redo);
    connect(model_.undoStack(), &QUndoStack::canUndoChanged, undo, &QPushButton::setEnabled);
    connect(model_.undoStack(), &QUndoStack::canRedoChanged, redo, &QPushButton::setEnabled);
    undo->setEnabled(false);
    redo->setEnabled(false);
    auto* undoKey = model_.undoStack()->createUndoAction(this);
    undoKey->setShortcut(QKeySequence::Undo);
    auto* redoKey = model_.undoStack()->createRedoAction(this);
    redoKey->setShortcut(QKeySequence::Redo);
    addAction(undoKey);
    addAction(redoKey);
    connect(forMe, &QPushButton::clicked, this, &TeacherWindow::saveForMe);
    connect(inFolder, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Map om de vragen in te bewaren"));
        if (!chosen.isEmpty())
            saveToFolder(chosen);
    });
    connect(forSchool, &QPushButton::clicked, this, &TeacherWindow::saveForSchool);
    connect(tryIt, &QPushButton::clicked, this, &TeacherWindow::tryAsPupil);

    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.showFile(row);
        showFindings();
    });
    connect(&model_, &SetModel::fileChanged, this, [this](int file) {
        refreshFile(file);
        if (files_->currentRow() != model_.file())
            files_->setCurrentRow(model_.file());
        showFindings();
    });

    for (const SetFile& f : SetFiles::blank()) {
        auto* item = new QListWidgetItem(f.title, files_);
        item->setToolTip(f.ours);
    }
    // Room for the longest title with its count of faults and the mark of a change.
    files_->setMinimumWidth(files_->fontMetrics().horizontalAdvance(SetFiles::blank().first().title
                                + QStringLiteral("  (60 fouten)  *"))
        + 30);
    files_->setMaximumWidth(files_->minimumWidth());
    openMine();
    resize(1200, 720);
}

TeacherWindow::~TeacherWindow()
{
    // The pupil's METRIVO reads the set from our temporary folder: it ends with this window.
    if (pupil_ && pupil_->state() != QProcess::NotRunning) {
        pupil_->terminate();
        if (!pupil_->waitForFinished(3000))
            pupil_->kill();
        pupil_->waitForFinished(3000);
    }
}

int TeacherWindow::currentRow() const
{
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TeacherWindow::say(const QString& text, bool problem)
{
    status_->setText(text);
    status_->setStyleSheet(
        problem ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    status_->setAccessibleDescription(text);
    // A screen reader hears what happened (a failure as an alert), wherever the focus is.
    QAccessibleEvent changed(status_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    if (problem) {
        QAccessibleEvent alert(status_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TeacherWindow::refreshFile(int file)
{
    QListWidgetItem* item = files_->item(file);
    if (!item || file >= model_.set().files.size())
        return;
    const SetFile& f = model_.set().files[file];
    const auto [fouten, waarschuwingen] = model_.counts(file);
    QString text = f.title;
    if (fouten > 0)
        text += QStringLiteral("  (%1 %2)")
                    .arg(fouten)
                    .arg(fouten == 1 ? QStringLiteral("fout") : QStringLiteral("fouten"));
    if (f.changed)
        text += QStringLiteral("  *");
    item->setText(text);
    item->setData(Qt::AccessibleTextRole,
        text + (f.changed ? QStringLiteral(", veranderd") : QString())
            + (waarschuwingen > 0 ? QStringLiteral(", %1 waarschuwingen").arg(waarschuwingen)
                                  : QString()));
}

void TeacherWindow::showFindings()
{
    if (model_.set().files.isEmpty())
        return;
    const SetFile& f = model_.current();
    title_->setText(QStringLiteral("%1 (%2)").arg(f.title, f.ours));
    table_->setAccessibleName(f.title);
    const QStringList findings = model_.fileFindings();
    fileFindings_->setText(findings.join(u'\n'));
    fileFindings_->setVisible(!findings.isEmpty());
}

void TeacherWindow::setColumnWidths()
{
    // The question and the pupil's view wide, answer and unit narrow; the finding takes the rest
    // and wraps, each line as high as its finding needs.
    const QFontMetrics metrics(table_->font());
    const int em = metrics.horizontalAdvance(QLatin1Char('m'));
    const bool ladder = model_.set().files.isEmpty() || model_.current().isLadder();
    const QList<int> question { 16 * em, 6 * em, 5 * em, 17 * em };
    const QList<int> steps { 5 * em, 14 * em, 8 * em, 13 * em, 20 * em };
    const QList<int>& widths = ladder ? steps : question;
    for (int c = 0; c < widths.size(); ++c)
        table_->setColumnWidth(c, widths[c]);
}

void TeacherWindow::open(const QList<Layers::Layer>& layers, const QString& what)
{
    if (model_.set().changed()
        && QMessageBox::question(this, windowTitle(),
               QStringLiteral("Je veranderingen zijn nog niet bewaard. Toch een andere set "
                              "openen?"))
            != QMessageBox::Yes)
        return;
    model_.setSet(QuestionSet::read(layers));
    savedFolder_ = layers.isEmpty() ? QString() : layers.last().path;
    opened_->setText(what);
    files_->setCurrentRow(0);
    showFindings();
    say(QStringLiteral("Geopend: %1").arg(what));
}

void TeacherWindow::openInstalled()
{
    open({ { Layers::Kind::Installed, places_.installedData, places_.installedData } },
        QStringLiteral("de vragen van METRIVO"));
}

void TeacherWindow::openSchool()
{
    QList<Layers::Layer> layers = Layers::stack(places_.installedData, QString());
    layers.erase(std::remove_if(layers.begin(), layers.end(),
                     [](const Layers::Layer& l) { return l.kind == Layers::Kind::User; }),
        layers.end());
    open(layers,
        layers.last().kind == Layers::Kind::School
            ? QStringLiteral("de vragen van de school (%1) over die van METRIVO")
                  .arg(Layers::schoolFolder())
            : QStringLiteral("de vragen van METRIVO: de school heeft geen eigen vragen (%1)")
                  .arg(Layers::schoolFolder()));
}

void TeacherWindow::openMine()
{
    open(Layers::stack(places_.installedData, QString()),
        QStringLiteral("jouw vragen (%1), daaronder die van de school en van METRIVO")
            .arg(Layers::userFolder()));
}

QString TeacherWindow::dataFolderOf(const QString& folder) const
{
    return QFileInfo(folder).fileName().compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0
        ? folder
        : QDir(folder).filePath(QStringLiteral("Data"));
}

void TeacherWindow::openFolder(const QString& folder)
{
    // What METRIVO reads when started from the folder above that Data.
    const QString dataFolder = dataFolderOf(folder);
    QList<Layers::Layer> layers = Layers::stack(places_.installedData, QString());
    const QString real = QFileInfo(dataFolder).canonicalFilePath();
    if (!real.isEmpty() && std::none_of(layers.begin(), layers.end(), [&](const Layers::Layer& l) {
            return QFileInfo(l.path).canonicalFilePath() == real;
        }))
        layers.append({ Layers::Kind::Here, QFileInfo(dataFolder).absoluteFilePath(),
            QFileInfo(dataFolder).absoluteFilePath() });
    open(layers,
        QStringLiteral("de vragen in %1, daaronder die van METRIVO")
            .arg(QDir::toNativeSeparators(dataFolder)));
}

bool TeacherWindow::saveInto(const QString& folder, const QString& where)
{
    // The layers below the folder are what the program reads there anyway: their files are left
    // out unless changed.
    QStringList below;
    const QString real = QFileInfo(folder).absoluteFilePath();
    for (const Layers::Layer& l : Layers::stack(places_.installedData, QString())) {
        if (QFileInfo(l.path).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
            break;
        below << l.path;
    }
    QStringList written;
    const QString failure = SetFiles::save(model_.set(), real, below, &written);
    for (int i = 0; i < model_.set().files.size(); ++i)
        refreshFile(i);
    if (!failure.isEmpty()) {
        say(failure, true);
        return false;
    }
    savedFolder_ = real;
    say(written.isEmpty()
            ? QStringLiteral("Niets veranderd: %1 heeft al deze vragen.").arg(where)
            : QStringLiteral("Bewaard %1 (%2): %3.")
                  .arg(where, QDir::toNativeSeparators(real),
                      QStringList(written)
                          .replaceInStrings(QRegularExpression(QStringLiteral(".*/")), {})
                          .join(QStringLiteral(", "))));
    return true;
}

bool TeacherWindow::saveForMe()
{
    return saveInto(Layers::userFolder(), QStringLiteral("voor jou"));
}

bool TeacherWindow::saveToFolder(const QString& folder)
{
    return saveInto(dataFolderOf(folder), QStringLiteral("in de map"));
}

bool TeacherWindow::saveForSchool()
{
    // An admin (or a teacher who may write there) saves it at once; anyone else is told how an
    // admin puts the set there.
    const QString school = Layers::schoolFolder();
    const QFileInfo info(school);
    const bool mayTry = info.isDir() ? info.isWritable() : QFileInfo(info.absolutePath()).isDir();
    if (mayTry && saveInto(school, QStringLiteral("voor de hele school")))
        return true;
    say(QStringLiteral(
            "Alleen een beheerder mag vragen voor de hele school klaarzetten (in %1). Bewaar de "
            "vragen eerst voor jezelf (\"Bewaren voor mij\") of in een map, bijvoorbeeld op een "
            "USB-stick, en vraag de beheerder die bestanden te kopiëren naar %1. De beheerder "
            "typt dan: sudo mkdir -p %1 en sudo cp %2/*.txt %1/")
            .arg(school, Layers::userFolder()),
        true);
    return false;
}

bool TeacherWindow::tryAsPupil()
{
    if (pupil_ && pupil_->state() != QProcess::NotRunning) {
        say(QStringLiteral("METRIVO loopt al; sluit het eerst."), true);
        return false;
    }
    // Exactly this set: all fifteen files as they are now, in a folder of their own, with the
    // installed music beside them; the program started there reads nothing else.
    pupil_.reset();
    pupilFolder_ = std::make_unique<QTemporaryDir>();
    QString failure = pupilFolder_->isValid()
        ? SetFiles::saveAll(model_.set(), pupilFolder_->filePath(QStringLiteral("Data")))
        : QStringLiteral("Er is geen tijdelijke map.");
    if (failure.isEmpty() && !places_.music.isEmpty())
        QFile::link(places_.music, pupilFolder_->filePath(QStringLiteral("Geluid")));
    if (!failure.isEmpty()) {
        say(QStringLiteral("METRIVO kan niet starten: %1").arg(failure), true);
        return false;
    }
    pupil_ = std::make_unique<QProcess>();
    pupil_->setProgram(places_.pupilProgram);
    pupil_->setArguments({});
    pupil_->setWorkingDirectory(pupilFolder_->path());
    pupil_->setProcessChannelMode(QProcess::ForwardedChannels);
    pupil_->start();
    if (!pupil_->waitForStarted(10000)) {
        say(QStringLiteral("METRIVO kan niet starten: %1").arg(pupil_->errorString()), true);
        return false;
    }
    say(QStringLiteral("METRIVO is gestart met deze vragen. Sluit het als je klaar bent."));
    return true;
}

void TeacherWindow::closeEvent(QCloseEvent* event)
{
    if (model_.set().changed()
        && QMessageBox::question(this, windowTitle(),
               QStringLiteral("Je veranderingen zijn nog niet bewaard. Toch stoppen?"))
            != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}
