// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's File menu: opening, making, saving a quiz anywhere, and playing it.

#include "MainWindow.h"

#include "FolderDialog.h"
#include "PackageFiles.h"
#include "QuestionList.h"
#include "QuizGaps.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>

namespace
{
// The longest list RememberRecent writes: with eight folders kept, a ninth pushes the oldest out.
constexpr int kRecentQuizzes = 8;
// RememberRecent writes under this key and FillRecentMenu reads it back; under another key the
// list already kept in the settings would no longer be found.
const char kRecentKey[] = "quiz/recenti";
} // namespace

// The first candidate that holds intro.jpeg wins, so a folder beside the running program goes
// before the paths set at build time. An empty result makes Create refuse.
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

// Programs placed relative to the editor come first, then the fixed system path, and the PATH
// last. When that fails too the result is empty, which Play reports to the author.
QString GameProgram()
{
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& program : {here + "/sagomario", here + "/../games/sagomario",
                                   here + "/../ui/sagomario", QStringLiteral("/usr/games/sagomario")})
        if (QFileInfo(program).isExecutable())
            return QDir::cleanPath(program);
    return QStandardPaths::findExecutable(QStringLiteral("sagomario"));
}

void InstallItalianTexts(QCoreApplication& application)
{
    // The application is the parent because installTranslator takes no ownership: the translator
    // has to outlive this function. If the load fails, Qt's texts simply stay as they are.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        application.installTranslator(translator);
}

void MainWindow::MakeFileActions(QMenu* file)
{
    QToolBar* tools = addToolBar(QStringLiteral("Strumenti"));
    // QMainWindow's saved state recognises a toolbar by its object name, so changing it loses the
    // place kept for this one.
    tools->setObjectName(QStringLiteral("tools"));
    const auto add = [this, file](const QString& text, const QKeySequence& keys, auto slot) {
        QAction* action = file->addAction(text, this, slot);
        action->setShortcut(keys);
        return action;
    };
    // Named keys rather than the platform's standard ones, which some desktops leave empty
    // (Salva come) and others repeat.
    add(QStringLiteral("&Nuovo quiz…"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        // A folder that is there, or a new name, which the new quiz makes.
        const QString folder = FolderDialog::Ask(this, QStringLiteral("Cartella del nuovo quiz"),
                                                 QStringLiteral("Crea"), QDir::currentPath());
        // A cancelled folder dialog ends here, before the question about unsaved changes is asked.
        if (!folder.isEmpty() &&
            AskToSave(QStringLiteral("Salvare le modifiche prima di creare un altro quiz?")))
            Create(folder);
    });
    QAction* open = add(QStringLiteral("&Apri…"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        const QString folder = PackageFiles::ChooseQuiz(this);
        if (folder.isEmpty() || !AskToSave(QStringLiteral("Salvare le modifiche prima di aprire un altro quiz?")))
            return;
        // A quiz file is edited in a folder of its own, made for it.
        const QString quiz = PackageFiles::IsPackage(folder) ? PackageFiles::UnpackChosen(this, folder) : folder;
        // Empty when the unpacking gave no folder: the quiz now open then stays open.
        if (!quiz.isEmpty())
            Open(quiz);
    });
    // The submenu must exist before FillRecentMenu runs, since that clears and refills it through
    // m_recent.
    m_recent = file->addMenu(QStringLiteral("Quiz &recenti"));
    FillRecentMenu();
    QAction* save = add(QStringLiteral("&Salva"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    QAction* saveAs = add(QStringLiteral("Salva &come…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                          [this] { SaveAsChosen(); });
    // What is exported is the quiz as saved.
    QAction* exported = add(QStringLiteral("Esporta come &file…"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        // Each step runs only if the one before it succeeded. Folder() is read after Save(), which
        // matters when a failed save ended in another folder: the export then takes the quiz from
        // there.
        if (m_document.IsOpen() && (!m_document.Modified() || Save()) &&
            PackageFiles::ExportChosen(this, m_document.Folder()))
            statusBar()->showMessage(QStringLiteral("Quiz esportato in un file"), 8000);
    });
    QAction* play = add(QStringLiteral("&Gioca"), QKeySequence(Qt::Key_F5), [this] { Play(); });
    // Appended, so that commands already in the list stay. Nuovo and Apri are left out because
    // they need no open quiz.
    m_quizCommands.insert(m_quizCommands.end(), {save, saveAs, exported, play});
    file->addSeparator();
    // Goes through close(), and so through closeEvent, instead of ending the application directly.
    add(QStringLiteral("&Esci"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    for (QAction* action : {open, save, play})
        tools->addAction(action);
}

void MainWindow::OpenOrOfferNew(const QString& folder)
{
    if (PackageFiles::IsPackage(folder)) {
        const QString unpacked = PackageFiles::UnpackChosen(this, folder);
        if (!unpacked.isEmpty())
            Open(unpacked);
        return;
    }
    QString why;
    // A separate document tries the folder first, so a failure neither touches the quiz in
    // m_document nor shows Open's warning: the offer below takes its place. On success the folder
    // is read a second time by Open.
    QuizDocument probe;
    if (probe.Open(folder, why)) {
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

// Asks nothing about unsaved changes: the menu's commands call AskToSave before they come here. On
// failure the window's lists, title and recent quizzes are left alone, since Opened is not
// reached.
bool MainWindow::Open(const QString& folder)
{
    QString why;
    if (!m_document.Open(folder, why)) {
        QMessageBox::warning(this, windowTitle(), why);
        return false;
    }
    Opened(m_document.Folder());
    // Comes after Opened, so the window behind the box already shows the quiz that the repairs
    // speak of.
    TellRepairs();
    return true;
}

// Told at once, not found later: the author sees the lines as the game reads them, and a
// save writes them so.
void MainWindow::TellRepairs()
{
    const std::vector<LineRepair>& repairs = m_document.Repairs();
    if (repairs.empty())
        return;
    QStringList lines;
    for (const LineRepair& repair : repairs)
        lines << QStringLiteral("• riga %1: %2").arg(repair.line).arg(QString::fromStdString(RepairText(repair)));
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    repairs.size() == 1
                        ? QStringLiteral("Una riga del catalogo non si legge nel gioco come è scritta.")
                        : QStringLiteral("%1 righe del catalogo non si leggono nel gioco come sono scritte.")
                              .arg(repairs.size()),
                    QMessageBox::Ok, this);
    // Both texts go into one arg() call, which replaces the markers in a single pass: a "%2"
    // inside a repair's text stays as it is. With two chained calls the second would replace it.
    box.setInformativeText(
        QStringLiteral("%1\n\n%2; finché non si salva, il file resta com'è.")
            .arg(lines.join('\n'),
                 repairs.size() == 1
                     ? QStringLiteral("L'editor la mostra come il gioco la legge, e così la scrive al salvataggio")
                     : QStringLiteral("L'editor le mostra come il gioco le legge, e così le scrive al salvataggio")));
    box.exec();
}

bool MainWindow::Create(const QString& folder)
{
    QString why;
    const QString sample = SampleConfig();
    if (sample.isEmpty())
        why = QStringLiteral("il quiz d'esempio non si trova: i file del nuovo quiz vanno messi a mano");
    // The empty sample is tested again so that the document's Create is not called without one,
    // and the reason set above reaches the warning. Otherwise Create fills in the reason itself.
    if (sample.isEmpty() || !m_document.Create(folder, sample, why)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Il nuovo quiz non si può creare: %1.").arg(why));
        return false;
    }
    Opened(m_document.Folder());
    return true;
}

// The steps shared by Open and Create once m_document holds the new quiz. What belonged to the
// previous one (thumbnails, findings, black starts, the question shown) is dropped before a
// question is selected.
void MainWindow::Opened(const QString& folder)
{
    m_thumbnails.Clear();
    m_checked.clear();
    m_checkPending = true;
    ShowFindings();
    m_questions->SetBlackStarts({});
    setWindowFilePath(folder);
    m_shown = -1;
    // The first question, or -1 for a quiz that has none yet.
    SelectQuestion(m_questions->rowCount() > 0 ? 0 : -1);
    UpdateTitle();
    RememberRecent(folder);
}

// True means the quiz is on disk, though perhaps in another folder than before, so callers must
// read Folder() again afterwards. An unfinished quiz is saved too; the status bar names only its
// first gap.
bool MainWindow::Save()
{
    if (!m_document.IsOpen())
        return false;
    const QString why = m_document.Save();
    // No title update or FollowSave is needed on this path: if the author saves elsewhere, SaveAs
    // has done both.
    if (!why.isEmpty())
        return TellSaveFailed(why);
    const QStringList gaps = QuizGaps(m_document.Current());
    statusBar()->showMessage(gaps.isEmpty()
                                 ? QStringLiteral("Quiz salvato")
                                 : QStringLiteral("Quiz salvato, incompleto: %1").arg(gaps.front()),
                             8000);
    UpdateTitle();
    FollowSave();
    return true;
}

// The save may take out pictures no question uses, and writes the lines read damaged: the
// panel stops speaking of them at once, and the check looks at the quiz as saved.
void MainWindow::FollowSave()
{
    const QDir folder(m_document.Folder());
    // A finding about a file that is gone from the folder is dropped; one that names no file is
    // kept. This trims the old results at once, while the timer started below leads to the new
    // check.
    m_checked.erase(std::remove_if(m_checked.begin(), m_checked.end(),
                                   [&folder](const Finding& finding) {
                                       return !finding.file.empty() &&
                                              !folder.exists(QString::fromStdString(finding.file));
                                   }),
                    m_checked.end());
    m_checkPending = true;
    ShowFindings();
    m_checkSoon.start();
}

// The quiz cannot be lost for a folder it cannot be written in: it goes elsewhere.
bool MainWindow::TellSaveFailed(const QString& why)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("Il quiz non si può salvare qui."),
                    QMessageBox::Cancel, this);
    QString cause = why;
    // Needs a reason that is not empty, as Save ensures by calling this only when there is one.
    // The capital is for its place at the start of a sentence.
    cause[0] = cause[0].toUpper();
    box.setInformativeText(QStringLiteral("%1.\n\nCon «Salva come…» lo si salva, con le sue immagini, in "
                                          "un'altra cartella, e lo si può giocare da lì.")
                               .arg(cause));
    QPushButton* elsewhere = box.addButton(QStringLiteral("Salva come…"), QMessageBox::AcceptRole);
    box.setDefaultButton(elsewhere);
    box.exec();
    // Cancelling or closing the box gives false, as does a save elsewhere that fails, so the
    // caller stops whatever was waiting for the save.
    return box.clickedButton() == elsewhere && SaveAsChosen();
}

bool MainWindow::SaveAsChosen()
{
    if (!m_document.IsOpen())
        return false;
    // A name for a new folder, where the author can write; an empty folder will do too.
    const QFileInfo suggested(SaveAsPlace(m_document.Folder()));
    const QString folder = FolderDialog::Ask(this, QStringLiteral("Salva come: la cartella del quiz"),
                                             QStringLiteral("Salva"), suggested.absolutePath(),
                                             suggested.fileName());
    return !folder.isEmpty() && SaveAs(folder);
}

bool MainWindow::SaveAs(const QString& folder)
{
    const QString why = m_document.SaveAs(folder);
    if (!why.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Il quiz non si può salvare lì: %1.").arg(why));
        return false;
    }
    // From here on Folder() is the new place, which the title, the recent quizzes, the message and
    // FollowSave's file test all use.
    setWindowFilePath(m_document.Folder());
    m_thumbnails.Clear();
    UpdateTitle();
    RememberRecent(m_document.Folder());
    statusBar()->showMessage(
        QStringLiteral("Quiz salvato in %1, con le sue immagini").arg(m_document.Folder()), 8000);
    FollowSave();
    return true;
}

// The game reads Config under its working directory, and takes the folder as its
// argument too: both are given.
void MainWindow::Play()
{
    if (!m_document.IsOpen())
        return;
    const QStringList gaps = QuizGaps(m_document.Current());
    // No is the default, so pressing Return by habit does not start an unfinished quiz.
    if (!gaps.isEmpty() &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("Il quiz non è finito:\n• %1.\n\nGiocarlo lo stesso?")
                                  .arg(gaps.join(QStringLiteral(";\n• "))),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The game reads the folder, not the editor's memory, so changes must be written first. If
    // that save went to another folder, the game starts on that one.
    if (m_document.Modified() && !Save())
        return;
    const QString game = m_game.isEmpty() ? GameProgram() : m_game;
    if (game.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Il gioco, sagomario, non si trova."));
        return;
    }
    // Detached, the game goes on running if the editor is closed. Only a failure to start is
    // reported here, not how the game ends.
    if (!QProcess::startDetached(game, {m_document.Folder()}, m_document.Folder()))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Il gioco %1 non parte.").arg(game));
}

void MainWindow::RememberRecent(const QString& folder)
{
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    // Removing before prepending moves a known folder to the front without a duplicate: A, B, C
    // with B opened becomes B, A, C. Paths are compared as text, so two spellings of one folder
    // count as two.
    recent.removeAll(folder);
    recent.prepend(folder);
    settings.setValue(kRecentKey, QStringList(recent.mid(0, kRecentQuizzes)));
    FillRecentMenu();
}

void MainWindow::FillRecentMenu()
{
    // Rebuilt from the settings each time, after the old actions are cleared, so the menu matches
    // what is stored.
    m_recent->clear();
    const QStringList recent = QSettings().value(kRecentKey).toStringList();
    for (const QString& folder : recent)
        m_recent->addAction(folder, this, [this, folder] {
            // A folder that no longer opens gets Open's warning and keeps its entry, since only a
            // successful opening rewrites the list.
            if (AskToSave(QStringLiteral("Salvare le modifiche prima di aprire un altro quiz?")))
                Open(folder);
        });
    m_recent->setEnabled(!recent.isEmpty());
}
