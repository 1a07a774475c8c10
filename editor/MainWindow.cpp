// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "Announcer.h"
#include "PreviewPanel.h"
#include "QuestionList.h"
#include "QuestionPanel.h"
#include "QuestionView.h"
#include "QuizGaps.h"
#include "Readable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <tuple>

namespace
{
// Keeps the question list, the form, the preview and the findings in step with the document. An
// edit makes the document signal Changed, which picks the question to show, redraws the findings
// and restarts a short timer; when that fires, the catalogue goes to LiveCheck, and the answer
// returns through m_checked to ShowFindings. Selections from the list, the keyboard, a finding or
// a moved question all meet in SelectQuestion. Construction has an order: widgets first, then
// connections and actions, and last the saved geometry and panels.
constexpr int kQuestionRole = Qt::UserRole;
// Edits come a keystroke at a time; the check waits for a short pause in them.
constexpr int kCheckAfterMs = 250;
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    MakeReadable();
    MakeLayout();
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { SelectQuestion(index.isValid() ? index.row() : -1); });
    connect(m_questions, &QuestionList::PicturesDropped, this, &MainWindow::AddPictures);
    connect(m_questions, &QuestionList::QuestionMoved, this, &MainWindow::SelectQuestion);
    connect(m_panel, &QuestionPanel::ChoosePicture, this, [this] { ChoosePictures(false); });
    connect(&m_document, &QuizDocument::Changed, this, &MainWindow::Changed);
    connect(&m_document.UndoStack(), &QUndoStack::cleanChanged, this, &MainWindow::UpdateTitle);
    connect(&m_check, &LiveCheck::Checked, this, [this](const std::vector<Finding>& findings) {
        m_checked = findings;
        m_checkPending = m_check.Busy() || m_checkSoon.isActive();
        m_questions->SetBlackStarts(BlackStarts(findings));
        ShowFindings();
    });
    connect(m_preview, &PreviewPanel::Prepared, this, &MainWindow::UpdateStartCommand);
    connect(m_findings, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int question = item->data(kQuestionRole).toInt();
        if (question >= 0 && question < m_questions->rowCount())
            SelectQuestion(question);
    });
    connect(m_findings, &QListWidget::itemActivated, this, &MainWindow::GoToFinding);
    m_checkSoon.setSingleShot(true);
    m_checkSoon.setInterval(kCheckAfterMs);
    connect(&m_checkSoon, &QTimer::timeout, this, [this] {
        // The thumbnails go first: the check studies every picture and would hold the
        // cores while the author waits for the list.
        if (m_thumbnails.Busy())
            m_checkSoon.start();
        else if (m_document.IsOpen())
            // In the preview's area, so that the findings, the list's marks and the preview's
            // start speak of the same picture area.
            m_check.Check(m_document.ConfigFolder(), CatalogueBytes(m_document.Current()),
                          m_preview->AreaSize());
    });
    MakeActions();
    UpdateQuizCommands();
    new Announcer(statusBar());
    // There from the start, so that a save is confirmed where it can be seen.
    statusBar()->showMessage(QStringLiteral("Pronto"), 2000);
    UpdateTitle();
    // Roomy where the screen allows, and never larger than it.
    QSize size(1100, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    QSettings settings;
    restoreGeometry(settings.value(QStringLiteral("finestra/geometria")).toByteArray());
    restoreState(settings.value(QStringLiteral("finestra/pannelli")).toByteArray());
    FitIntoScreen();
    // Again once shown, when the desktop's frame is known.
    QTimer::singleShot(0, this, &MainWindow::FitIntoScreen);
}

// The preview stands beside the question rather than below it, so that the window, its
// findings and its status bar fit a laptop's screen.
void MainWindow::MakeLayout()
{
    m_questions = new QuestionList(m_document, m_thumbnails, this);
    m_list = new QuestionView(this);
    m_list->setModel(m_questions);
    m_list->setIconSize(QSize(Thumbnails::kWidth, Thumbnails::kHeight));
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    m_list->setSpacing(2);
    // A thumbnail and a short answer beside it, such as "10. Mongolfiera", at the desktop's
    // text size: a large text would cut it.
    m_list->setMinimumWidth(std::max(260, Thumbnails::kWidth + m_list->fontMetrics().averageCharWidth() * 18 +
                                              style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16));
    m_panel = new QuestionPanel(m_document, this);
    m_preview = new PreviewPanel(this);

    m_list->setAccessibleName(QStringLiteral("Domande"));
    m_list->setAccessibleDescription(
        QStringLiteral("Alt+Su e Alt+Giù, o un trascinamento, cambiano il posto della domanda"));

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* right = new QVBoxLayout;
    layout->addWidget(m_list);
    right->addWidget(m_panel);
    // Never squeezed, its slider and picture moving within it: the window scrolls instead.
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    right->addWidget(m_preview);
    // Below the preview, so that their lines coming and going move neither it nor its slider.
    right->addWidget(m_panel->Messages());
    right->addStretch(1);
    layout->addLayout(right, 1);
    // A large text, or a small screen, scrolls the questions and the preview rather than
    // push the window past the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(central);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Not a stop of the Tab key, with nothing to say: it scrolls to whatever takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroll);

    m_findings = new QListWidget(this);
    m_findings->setAccessibleName(QStringLiteral("Controllo del quiz"));
    m_findings->setAccessibleDescription(QStringLiteral("Invio su un avviso porta alla sua domanda"));
    m_findings->setMinimumHeight(4 * m_findings->fontMetrics().height());
    // A long finding wraps at the panel's width, whatever the text's size, rather than run
    // off beyond a scroll bar.
    m_findings->setWordWrap(true);
    m_findings->setResizeMode(QListView::Adjust);
    m_findings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_findingsPanel = new QDockWidget(QStringLiteral("Controllo del quiz"), this);
    m_findingsPanel->setObjectName(QStringLiteral("findings"));
    // Moved to another side on purpose, or closed; never torn loose by a slip of the mouse.
    m_findingsPanel->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    m_findingsPanel->setWidget(m_findings);
    addDockWidget(Qt::BottomDockWidgetArea, m_findingsPanel);
    // A few findings' height, as the author leaves it: the questions and the preview above
    // would otherwise scroll on a laptop's screen.
    resizeDocks({m_findingsPanel}, {6 * m_findings->fontMetrics().height()}, Qt::Vertical);
}

void MainWindow::MakeActions()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Modifica"));
    MakeFileActions(file);
    MakeEditActions(edit);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->addAction(m_findingsPanel->toggleViewAction());
    // The toolbar's button for the commands a narrow window leaves out has no text of its own.
    for (QToolButton* more : findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Altri comandi"));
}

void MainWindow::MakeEditActions(QMenu* edit)
{
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(keys);
        return action;
    };
    QUndoStack& stack = m_document.UndoStack();
    QAction* undo = stack.createUndoAction(this, QStringLiteral("Annulla"));
    // Named keys, never the platform's standard ones: those differ from desktop to desktop,
    // and one that repeats a key given here makes both do nothing.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = stack.createRedoAction(this, QStringLiteral("Ripeti"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    SayUndoSteps(undo, redo);
    edit->addSeparator();
    QAction* picture = add(edit, QStringLiteral("&Immagine della domanda…"),
                           QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ChoosePictures(false); });
    QAction* pictures = add(edit, QStringLiteral("Nuove domande da &immagini…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), [this] { ChoosePictures(true); });
    QAction* addQuestion = add(edit, QStringLiteral("&Nuova domanda"),
                               QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { NewQuestion(); });
    QAction* remove =
        add(edit, QStringLiteral("&Elimina domanda"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
            if (CurrentQuestion() >= 0)
                m_document.RemoveQuestion(CurrentQuestion());
        });
    m_quizCommands.insert(m_quizCommands.end(), {pictures, addQuestion});
    m_questionCommands.insert(m_questionCommands.end(), {picture, remove});
    // From question to question without leaving the keyboard.
    for (const auto& [text, keys, step] :
         {std::tuple{QStringLiteral("Domanda &precedente"), Qt::Key_PageUp, -1},
          std::tuple{QStringLiteral("Domanda &successiva"), Qt::Key_PageDown, 1}})
        m_questionCommands.push_back(add(edit, text, QKeySequence(Qt::CTRL | keys), [this, step = step] {
            const int next = CurrentQuestion() + step;
            if (next >= 0 && next < m_questions->rowCount()) {
                SelectQuestion(next);
                m_panel->Answer(0)->setFocus();
                TellShownQuestion();
            }
        }));
    edit->addSeparator();
    // From the keyboard while typing in an answer: the radio buttons' own mnemonics would
    // reach the field as text on a keyboard without Alt.
    for (int i = 0; i < 3; ++i)
        m_questionCommands.push_back(add(edit, QStringLiteral("Segna esatta la risposta &%1").arg(i + 1),
                                         QKeySequence(Qt::CTRL | (Qt::Key_1 + i)),
                                         [this, i] { MarkRight(i); }));
    MakeMoveActions(edit);

    QToolBar* tools = findChild<QToolBar*>(QStringLiteral("tools"));
    tools->addSeparator();
    // The toolbar's undo and redo keep a short label of their own, so that the buttons
    // stay in place as the menu's labels name each step; the tooltip names it.
    for (QAction* full : {undo, redo}) {
        auto* button = new QAction(full == undo ? QStringLiteral("Annulla") : QStringLiteral("Ripeti"), this);
        button->setEnabled(full->isEnabled());
        button->setToolTip(full->text());
        connect(full, &QAction::changed, button, [button, full] {
            button->setEnabled(full->isEnabled());
            button->setToolTip(full->text());
        });
        connect(button, &QAction::triggered, full, &QAction::trigger);
        tools->addAction(button);
    }
    for (QAction* action : {addQuestion, picture, remove})
        tools->addAction(action);

    edit->addSeparator();
    edit->addAction(QStringLiteral("S&fondo delle immagini trasparenti…"), this,
                    [this] { ChooseTransparentBackground(); })
        ->setToolTip(QStringLiteral("Il colore su cui si posano le parti trasparenti delle immagini messe "
                                    "nel quiz: il gioco non le mostra trasparenti"));
    m_moreOutline =
        edit->addAction(QStringLiteral("Più &contorno all'inizio"), this, [this] { MoreOutlineAtStart(); });
    m_moreOutline->setToolTip(
        QStringLiteral("Mette nella domanda una copia dell'immagine con più contrasto, perché all'inizio si "
                       "veda un po' di contorno; la copia è anche l'immagine che i bambini vedono intera. "
                       "L'originale non cambia"));
    m_moreOutline->setEnabled(false);
    m_preview->AddStartCommand(m_moreOutline);
}

void MainWindow::NewQuestion()
{
    if (!m_document.IsOpen())
        return;
    // A negative row means that the quiz is full and nothing was added.
    const int row = m_document.AddQuestion({});
    if (row < 0) {
        QMessageBox::information(
            this, windowTitle(),
            QStringLiteral("Il quiz ha già dieci domande, tutte quelle che il gioco legge.\n\n"
                           "Per un'altra immagine se ne sostituisce una (Ctrl+I) o si "
                           "elimina prima una domanda (Ctrl+Canc)."));
        return;
    }
    SelectQuestion(row);
    m_panel->Answer(0)->setFocus();
}

// Asks the list itself, which has no current row after it starts afresh; m_shown remembers the
// place across that.
int MainWindow::CurrentQuestion() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The list, the form and the preview show one question, always the same.
void MainWindow::SelectQuestion(int question)
{
    const int rows = m_questions->rowCount();
    if (question >= rows)
        question = rows - 1;
    m_shown = question;
    if (question >= 0 && CurrentQuestion() != question)
        m_list->setCurrentIndex(m_questions->index(question));
    else if (question < 0)
        m_list->setCurrentIndex({});
    if (m_panel->Question() != question)
        m_panel->ShowQuestion(question);
    m_preview->ShowPicture(question >= 0 ? m_questions->PicturePath(question) : QString());
    // The author goes on to the next question or back to the one before.
    QStringList beside;
    for (const int other : {question + 1, question - 1})
        if (question >= 0 && other >= 0 && other < rows)
            beside << m_questions->PicturePath(other);
    m_preview->PrepareAhead(beside);
    UpdateStartCommand();
    UpdateQuizCommands();
}

// A command that has nothing to act on is greyed, rather than doing nothing when chosen.
void MainWindow::UpdateQuizCommands()
{
    for (QAction* command : m_quizCommands)
        command->setEnabled(m_document.IsOpen());
    for (QAction* command : m_questionCommands)
        command->setEnabled(m_document.IsOpen() && CurrentQuestion() >= 0);
}

// After a question is removed or brought back the list starts afresh: the question at
// the same place is shown, or the last.
void MainWindow::Changed()
{
    const int rows = m_questions->rowCount();
    const int question = rows == 0 ? -1 : std::clamp(m_shown < 0 ? 0 : m_shown, 0, rows - 1);
    SelectQuestion(question);
    UpdateTitle();
    m_checkPending = true;
    ShowFindings();
    m_checkSoon.start();
}

void MainWindow::ShowFindings()
{
    std::vector<Finding> findings;
    if (m_document.IsOpen())
        findings =
            EditorFindings(m_document.Current(), m_document.Folder().toStdString(), m_document.Imported());
    if (m_document.RepairsUnsaved())
        for (const LineRepair& repair : m_document.Repairs())
            findings.push_back({Severity::Error, FindingKind::Lines, QuestionOfCatalogueLine(repair.line),
                                QDir(m_document.Folder())
                                    .relativeFilePath(QString::fromStdString(m_document.CataloguePath()))
                                    .toStdString(),
                                repair.line, RepairText(repair)});
    findings.insert(findings.end(), m_checked.begin(), m_checked.end());
    // What stops the game reading the quiz as written before what is only advice.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.severity == Severity::Error && b.severity != Severity::Error;
    });
    m_findings->clear();
    for (const Finding& finding : findings) {
        auto* item = new QListWidgetItem(QString::fromStdString(FormatFinding(finding)), m_findings);
        item->setIcon(style()->standardIcon(finding.severity == Severity::Error
                                                ? QStyle::SP_MessageBoxCritical
                                                : QStyle::SP_MessageBoxWarning));
        item->setData(kQuestionRole, finding.question.value_or(-1));
    }
    // No all-clear for a quiz the checker has not seen yet as it stands.
    if (findings.empty() && m_document.IsOpen() && m_checkPending)
        new QListWidgetItem(QStringLiteral("Controllo del quiz in corso…"), m_findings);
    else if (findings.empty() && m_document.IsOpen())
        new QListWidgetItem(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            QStringLiteral("Nessun problema: il quiz si gioca come è scritto"), m_findings);
}

void MainWindow::UpdateTitle()
{
    const QString program = QStringLiteral("Sagomario, editor dei quiz");
    setWindowTitle(m_document.IsOpen()
                       ? QStringLiteral("%1[*] — %2").arg(QFileInfo(m_document.Folder()).fileName(), program)
                       : program);
    // Qt shows its mark for unsaved changes where the title has [*], and hides the placeholder
    // otherwise.
    setWindowModified(m_document.Modified());
}

// True means that the caller may go on and replace or close the quiz: nothing was unsaved, the
// author gave the changes up, or they were saved. Cancel gives false, and so does a save that
// failed and was not made elsewhere either.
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
    if (!AskToSave(QStringLiteral("Il quiz ha modifiche non salvate. Salvarle prima di uscire?"))) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    // Written only once the closing is certain, under the same keys that the constructor reads.
    QSettings settings;
    settings.setValue(QStringLiteral("finestra/geometria"), saveGeometry());
    settings.setValue(QStringLiteral("finestra/pannelli"), saveState());
    event->accept();
}
