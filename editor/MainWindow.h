// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LiveCheck.h"
#include "QuizDocument.h"
#include "ShapedCopy.h"
#include "Thumbnails.h"

#include <QColor>
#include <QMainWindow>
#include <QTimer>

#include <opencv2/core/types.hpp>

#include <deque>
#include <optional>

class PreviewPanel;
class QAction;
class QCoreApplication;
class QDockWidget;
class QListView;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QuestionList;
class QuestionPanel;

/// The editor's window: the questions with their thumbnails, the question being edited,
/// its preview, and the findings of the checker and of the editor itself. It fits a
/// laptop's screen of 1280 × 720; its size and panels, and the last quizzes, are kept
/// from one session to the next.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    /// Opens the quiz in the folder, or offers to make one there when it holds none.
    void OpenOrOfferNew(const QString& folder);
    bool Open(const QString& folder);
    bool Create(const QString& folder);
    /// Puts picture files in: one on a question (from 0) takes its place; otherwise
    /// each becomes a new question, in the order given, as far as ten questions go.
    void AddPictures(int question, const QStringList& paths);
    bool Save();
    /// Saves the quiz with its pictures into another folder and goes on there.
    bool SaveAs(const QString& folder);
    /// Asks for a folder and saves there.
    bool SaveAsChosen();
    /// Starts the game on the quiz, asking first when it is unfinished.
    void Play();
    /// Puts on the question shown a copy of its picture with more contrast, so that the
    /// player starts with some outline; the picture itself stays as it is.
    void MoreOutlineAtStart();

    QuizDocument& Document() { return m_document; }
    QListView* List() const { return m_list; }
    QuestionPanel* Panel() const { return m_panel; }
    PreviewPanel* Preview() const { return m_preview; }
    QListWidget* FindingsList() const { return m_findings; }
    QDockWidget* FindingsPanel() const { return m_findingsPanel; }
    QMenu* RecentMenu() const { return m_recent; }
    Thumbnails& ThumbnailCache() { return m_thumbnails; }
    LiveCheck& Checker() { return m_check; }
    QAction* MoreOutlineCommand() const { return m_moreOutline; }
    QuestionList* Questions() const { return m_questions; }
    /// Whether pictures are still being put in, or a copy made (for tests).
    bool Importing() const { return m_copying || m_adjusting || !m_queue.empty(); }
    /// The answer to the offer of a resized copy, given without asking (for tests).
    void AnswerResizeOffers(std::optional<bool> answer) { m_resizeAnswer = answer; }
    /// The answer to the offer of a copy shaped to the area (for tests: Ask shows it).
    enum class ShapeAnswer
    {
        Ask,
        AsItIs,
        Bands,
    };
    void AnswerShapeOffers(ShapeAnswer answer) { m_shapeAnswer = answer; }
    /// Whether a copy with more outline at the start is taken without showing it beside
    /// the original first (for tests); nothing shows it.
    void AnswerStartCopies(std::optional<bool> take) { m_startCopyAnswer = take; }
    /// The colour that the transparent parts of a picture put in are laid on: the author's
    /// choice, kept from one session to the next, white until she makes one.
    QColor TransparentBackground() const;
    void SetTransparentBackground(const QColor& colour);
    /// The game's program that Play starts (for tests); empty looks for it.
    void SetGameProgram(const QString& program) { m_game = program; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct PendingPicture
    {
        int question;
        QString path;
        std::optional<cv::Size> resize;
        /// A copy shaped to the area, made at the area's size.
        std::optional<ShapeChoice> shape;
        /// Too large for the game: only a smaller copy goes in.
        bool tooLarge = false;
    };

    void MakeLayout();
    void MakeActions();
    void MakeFileActions(QMenu* file);
    void MakeEditActions(QMenu* edit);
    void MakeMoveActions(QMenu* edit);
    void SayUndoSteps(QAction* undo, QAction* redo);
    void TellShownQuestion();
    void MoveShownQuestion(int step);
    void MarkRight(int answer);
    void GoToFinding(const QListWidgetItem* item);
    void FitIntoScreen();
    void NewQuestion();
    void SelectQuestion(int question);
    int CurrentQuestion() const;
    void Changed();
    void ShowFindings();
    void ChoosePictures(bool asNewQuestions);
    void ChooseTransparentBackground();
    bool Enqueue(int question, const QString& path, bool more, bool& resizeAll);
    std::optional<std::optional<ShapeChoice>> AskShape(const QString& path, cv::Size area, bool more);
    void ImportNext();
    void UpdateStartCommand();
    bool TakeStartCopy(const QString& source, const QString& copy, const QString& how);
    void UpdateQuizCommands();
    bool AskToSave(const QString& why);
    bool TellSaveFailed(const QString& why);
    void Opened(const QString& folder);
    void TellRepairs();
    void FollowSave();
    void UpdateTitle();
    void RememberRecent(const QString& folder);
    void FillRecentMenu();

    QuizDocument m_document;
    Thumbnails m_thumbnails;
    LiveCheck m_check;
    QTimer m_checkSoon;
    QuestionList* m_questions;
    QListView* m_list;
    QuestionPanel* m_panel;
    PreviewPanel* m_preview;
    QListWidget* m_findings;
    QDockWidget* m_findingsPanel;
    QMenu* m_recent = nullptr;
    std::vector<Finding> m_checked;
    /// The quiz changed since the checker last saw it.
    bool m_checkPending = false;
    int m_shown = -1;
    std::deque<PendingPicture> m_queue;
    bool m_copying = false;
    bool m_adjusting = false;
    QAction* m_moreOutline = nullptr;
    /// The commands that act on the quiz, and those that act on the question shown.
    std::vector<QAction*> m_quizCommands;
    std::vector<QAction*> m_questionCommands;
    std::optional<bool> m_resizeAnswer;
    ShapeAnswer m_shapeAnswer = ShapeAnswer::Ask;
    std::optional<bool> m_startCopyAnswer;
    /// The shape chosen for every picture still to come of those chosen together.
    std::optional<std::optional<ShapeChoice>> m_shapeForTheRest;
    QString m_game;
};

/// The picture dialog's filter: every format the import reads, the game's own and those it
/// converts.
QString PictureFilter();
/// The sample quiz's Config folder, whose files a new quiz starts with; empty if none.
QString SampleConfig();
/// The game's program: beside the editor, in the games folder, or on the PATH.
QString GameProgram();
/// Qt's own texts (the buttons of a question, the file dialogs) in Italian, as the game
/// has them.
void InstallItalianTexts(QCoreApplication& application);
