#include "MainWindow.h"

#include "AnswerText.h"
#include "PictureImport.h"
#include "PreviewPanel.h"
#include "QuestionList.h"
#include "QuestionPanel.h"

#include <PictureArea.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QtConcurrent>

namespace
{
constexpr int kQuestionRole = Qt::UserRole;
// Edits come a keystroke at a time; the check waits for a pause in them.
constexpr int kCheckAfterMs = 400;

QString SizeText(cv::Size size)
{
    return QStringLiteral("%1×%2").arg(size.width).arg(size.height);
}
} // namespace

QString SampleConfig()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {here + "/../share/games/sagomario/Config", QStringLiteral(SAGOMARIO_INSTALLED_SAMPLE),
          QStringLiteral(SAGOMARIO_SOURCE_SAMPLE)})
        if (QFileInfo::exists(folder + "/intro.jpeg"))
            return QDir::cleanPath(folder);
    return {};
}

QString GameProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& program : {here + "/sagomario", here + "/../games/sagomario",
                                   here + "/../ui/sagomario", QStringLiteral("/usr/games/sagomario")})
        if (QFileInfo(program).isExecutable())
            return QDir::cleanPath(program);
    return QStandardPaths::findExecutable(QStringLiteral("sagomario"));
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    m_questions = new QuestionList(m_document, m_thumbnails, this);
    m_list = new QListView(this);
    m_list->setModel(m_questions);
    m_list->setIconSize(QSize(Thumbnails::kWidth, Thumbnails::kHeight));
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    m_list->setSpacing(2);
    m_list->setMinimumWidth(280);
    m_panel = new QuestionPanel(m_document, this);
    m_preview = new PreviewPanel(this);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* right = new QVBoxLayout;
    layout->addWidget(m_list);
    right->addWidget(m_panel);
    right->addWidget(m_preview);
    layout->addLayout(right, 1);
    setCentralWidget(central);

    m_findings = new QListWidget(this);
    auto* dock = new QDockWidget(QStringLiteral("Controllo del quiz"), this);
    dock->setObjectName(QStringLiteral("findings"));
    dock->setWidget(m_findings);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { SelectQuestion(index.isValid() ? index.row() : -1); });
    connect(m_questions, &QuestionList::PicturesDropped, this, &MainWindow::AddPictures);
    connect(m_questions, &QuestionList::QuestionMoved, this, &MainWindow::SelectQuestion);
    connect(m_panel, &QuestionPanel::ChoosePicture, this, &MainWindow::ChoosePicture);
    connect(&m_document, &QuizDocument::Changed, this, &MainWindow::Changed);
    connect(&m_document.UndoStack(), &QUndoStack::cleanChanged, this,
            [this] { setWindowModified(m_document.Modified()); });
    connect(&m_check, &LiveCheck::Checked, this, &MainWindow::ShowFindings);
    connect(m_findings, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int question = item->data(kQuestionRole).toInt();
        if (question >= 0 && question < m_questions->rowCount())
            SelectQuestion(question);
    });
    m_checkSoon.setSingleShot(true);
    m_checkSoon.setInterval(kCheckAfterMs);
    connect(&m_checkSoon, &QTimer::timeout, this, [this] {
        // The thumbnails go first: the check studies every picture and would hold the
        // cores while the author waits for the list.
        if (m_thumbnails.Busy())
            m_checkSoon.start();
        else if (m_document.IsOpen())
            m_check.Check(m_document.ConfigFolder(), CatalogueBytes(m_document.Current()));
    });
    MakeActions();
    setWindowTitle(QStringLiteral("Sagomario, editor dei quiz[*]"));
    // Roomy where the screen allows, and never larger than the screen: on a small one
    // the window's right side and its findings would be out of reach.
    QSize size(1100, 820);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void MainWindow::MakeActions()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Modifica"));
    QToolBar* tools = addToolBar(QStringLiteral("Strumenti"));
    tools->setObjectName(QStringLiteral("tools"));
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(keys);
        return action;
    };
    add(file, QStringLiteral("&Nuovo quiz…"), QKeySequence::New, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Cartella del nuovo quiz"));
        if (!folder.isEmpty() &&
            AskToSave(QStringLiteral("Salvare le modifiche prima di creare un altro quiz?")))
            Create(folder);
    });
    QAction* open = add(file, QStringLiteral("&Apri…"), QKeySequence::Open, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("La cartella che contiene Config"));
        if (!folder.isEmpty() &&
            AskToSave(QStringLiteral("Salvare le modifiche prima di aprire un altro quiz?")))
            Open(folder);
    });
    QAction* save = add(file, QStringLiteral("&Salva"), QKeySequence::Save, [this] { Save(); });
    QAction* play = add(file, QStringLiteral("&Gioca"), QKeySequence(Qt::Key_F5), [this] { Play(); });
    file->addSeparator();
    add(file, QStringLiteral("&Esci"), QKeySequence::Quit, [this] { close(); });

    QAction* undo = m_document.UndoStack().createUndoAction(this, QStringLiteral("Annulla"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_document.UndoStack().createRedoAction(this, QStringLiteral("Ripeti"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction* picture = add(edit, QStringLiteral("&Immagine della domanda…"),
                           QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ChoosePicture(); });
    QAction* addQuestion =
        add(edit, QStringLiteral("&Nuova domanda"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this] {
            const int row = m_document.AddQuestion({});
            if (row < 0)
                statusBar()->showMessage(
                    QStringLiteral("Il gioco legge dieci domande: il quiz le ha già tutte"), 5000);
            else
                SelectQuestion(row);
        });
    QAction* remove =
        add(edit, QStringLiteral("&Elimina domanda"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
            if (CurrentQuestion() >= 0)
                m_document.RemoveQuestion(CurrentQuestion());
        });
    edit->addSeparator();
    // From the keyboard while typing in an answer: the radio buttons' own mnemonics would
    // reach the field as text on a keyboard without Alt.
    for (int i = 0; i < 3; ++i)
        add(edit, QStringLiteral("Esatta la risposta &%1").arg(i + 1),
            QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), [this, i] {
                if (CurrentQuestion() >= 0)
                    m_document.SetRight(CurrentQuestion(), i);
            });
    for (QAction* action : {open, save, play})
        tools->addAction(action);
    tools->addSeparator();
    for (QAction* action : {undo, redo, addQuestion, picture, remove})
        tools->addAction(action);
}

void MainWindow::OpenOrOfferNew(const QString& folder)
{
    if (QFileInfo::exists(folder + "/Config/Config.txt") ||
        QFileInfo::exists(folder + "/config/config.txt")) {
        Open(folder);
        return;
    }
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        QStringLiteral(
            "%1 non contiene un quiz. Crearne uno nuovo lì, con le immagini e i suoni del quiz d'esempio?")
            .arg(folder),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        Create(folder);
}

bool MainWindow::Open(const QString& folder)
{
    QString why;
    if (!m_document.Open(folder, why)) {
        QMessageBox::warning(this, windowTitle(), why);
        return false;
    }
    m_thumbnails.Clear();
    setWindowFilePath(folder);
    SelectQuestion(m_questions->rowCount() > 0 ? 0 : -1);
    return true;
}

bool MainWindow::Create(const QString& folder)
{
    QString why;
    const QString sample = SampleConfig();
    if (sample.isEmpty())
        why = QStringLiteral("il quiz d'esempio non si trova: i file del nuovo quiz vanno messi a mano");
    if (sample.isEmpty() || !m_document.Create(folder, sample, why)) {
        QMessageBox::warning(this, windowTitle(), why);
        return false;
    }
    m_thumbnails.Clear();
    setWindowFilePath(folder);
    SelectQuestion(-1);
    return true;
}

bool MainWindow::Save()
{
    if (!m_document.IsOpen())
        return false;
    const QString why = m_document.Save();
    if (!why.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), why);
        return false;
    }
    const int count = int(m_document.Current().questions.size());
    statusBar()->showMessage(
        count == kQuestionsInAQuiz
            ? QStringLiteral("Quiz salvato")
            : QStringLiteral("Quiz salvato, incompleto: %1 domande su %2").arg(count).arg(kQuestionsInAQuiz),
        5000);
    return true;
}

int MainWindow::CurrentQuestion() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MainWindow::SelectQuestion(int question)
{
    if (question >= 0 && question < m_questions->rowCount() && CurrentQuestion() != question)
        m_list->setCurrentIndex(m_questions->index(question));
    m_panel->ShowQuestion(question);
    m_preview->ShowPicture(
        question >= 0 && question < m_questions->rowCount() ? m_questions->PicturePath(question) : QString());
}

void MainWindow::Changed()
{
    const int question = CurrentQuestion();
    m_preview->ShowPicture(question >= 0 ? m_questions->PicturePath(question) : QString());
    m_checkSoon.start();
}

void MainWindow::ShowFindings(const std::vector<Finding>& findings)
{
    m_findings->clear();
    for (const Finding& finding : findings) {
        auto* item = new QListWidgetItem(QString::fromStdString(FormatFinding(finding)), m_findings);
        item->setIcon(style()->standardIcon(finding.severity == Severity::Error
                                                ? QStyle::SP_MessageBoxCritical
                                                : QStyle::SP_MessageBoxWarning));
        item->setData(kQuestionRole, QuestionOfFinding(finding));
    }
    if (findings.empty())
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            QStringLiteral("Nessun problema: il quiz si gioca come è scritto"), m_findings);
}

void MainWindow::ChoosePicture()
{
    if (!m_document.IsOpen())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Immagine della domanda"), QString(),
                                     QStringLiteral("Immagini (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.jp2 "
                                                    "*.pbm *.pgm *.ppm *.ras);;Tutti i file (*)"));
    if (!path.isEmpty())
        AddPictures(CurrentQuestion(), {path});
}

void MainWindow::AddPictures(int question, const QStringList& paths)
{
    if (!m_document.IsOpen())
        return;
    for (int i = 0; i < paths.size(); ++i)
        ImportOne(i == 0 ? question : -1, paths[i]);
}

// The gate reads only the header, at once; copying, and resizing a camera photo, go to
// a worker so that the window stays free.
void MainWindow::ImportOne(int question, const QString& path)
{
    const PictureOffer offer = OfferPicture(path.toStdString());
    if (!offer.refusal.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1: %2").arg(path, QString::fromStdString(offer.refusal)));
        return;
    }
    std::optional<cv::Size> resize;
    if (offer.suggested) {
        const bool yes =
            m_resizeAnswer
                ? *m_resizeAnswer
                : QMessageBox::question(
                      this, windowTitle(),
                      QStringLiteral("L'immagine è di %1, molto più grande dell'area del gioco (%2): "
                                     "ridotta nell'area, il suo contorno si assottiglia e resta nero "
                                     "a lungo. Mettere nel quiz una copia di %3? L'originale non "
                                     "cambia.")
                          .arg(SizeText(offer.size), SizeText(kPictureArea), SizeText(*offer.suggested)),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
        if (yes)
            resize = offer.suggested;
    }
    ++m_importing;
    statusBar()->showMessage(QStringLiteral("Copia di %1…").arg(QFileInfo(path).fileName()));
    auto* watcher = new QFutureWatcher<ImportedPicture>(this);
    connect(watcher, &QFutureWatcher<ImportedPicture>::finished, this, [this, watcher, question] {
        watcher->deleteLater();
        --m_importing;
        const ImportedPicture imported = watcher->result();
        if (!imported.error.empty()) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(imported.error));
            return;
        }
        statusBar()->showMessage(
            QStringLiteral("Immagine messa nel quiz come %1").arg(QString::fromStdString(imported.name)),
            5000);
        int row = question;
        if (row >= 0 && row < m_questions->rowCount())
            m_document.SetPicture(row, imported.name);
        else if ((row = m_document.AddQuestion(imported.name)) < 0)
            statusBar()->showMessage(QStringLiteral("Il gioco legge dieci domande: il quiz le ha già tutte"),
                                     5000);
        if (row >= 0) {
            SelectQuestion(row);
            m_panel->Answer(0)->setFocus();
        }
    });
    watcher->setFuture(QtConcurrent::run(ImportPicture, path.toStdString(),
                                         m_document.ConfigFolder().toStdString(), resize));
}

bool MainWindow::AskToSave(const QString& why)
{
    if (!m_document.Modified())
        return true;
    const auto answer = QMessageBox::question(this, windowTitle(), why,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer == QMessageBox::Discard || Save();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (AskToSave(QStringLiteral("Il quiz ha modifiche non salvate. Salvarle prima di uscire?")))
        event->accept();
    else
        event->ignore();
}

// The game reads Config under its working directory, and takes the folder as its
// argument too: both are given.
void MainWindow::Play()
{
    if (!m_document.IsOpen())
        return;
    if (m_document.Modified() && !Save())
        return;
    const QString game = GameProgram();
    if (game.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Il gioco, sagomario, non si trova."));
        return;
    }
    if (!QProcess::startDetached(game, {m_document.Folder()}, m_document.Folder()))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Il gioco %1 non parte.").arg(game));
}
