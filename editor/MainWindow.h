#pragma once

#include "LiveCheck.h"
#include "QuizDocument.h"
#include "Thumbnails.h"

#include <QMainWindow>
#include <QTimer>

#include <optional>

class PreviewPanel;
class QListView;
class QListWidget;
class QuestionList;
class QuestionPanel;

/// The editor's window: the questions with their thumbnails, the question being edited,
/// its preview, and the checker's findings.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    /// Opens the quiz in the folder, or offers to make one there when it holds none.
    void OpenOrOfferNew(const QString& folder);
    bool Open(const QString& folder);
    bool Create(const QString& folder);
    /// Puts picture files in: on a question (from 0), or each as a new question (-1).
    void AddPictures(int question, const QStringList& paths);
    bool Save();

    QuizDocument& Document() { return m_document; }
    QListView* List() const { return m_list; }
    QuestionPanel* Panel() const { return m_panel; }
    PreviewPanel* Preview() const { return m_preview; }
    QListWidget* FindingsList() const { return m_findings; }
    Thumbnails& ThumbnailCache() { return m_thumbnails; }
    LiveCheck& Checker() { return m_check; }
    /// Whether pictures are still being put in (for tests).
    bool Importing() const { return m_importing > 0; }
    /// The answer to the offer of a resized copy, given without asking (for tests).
    void AnswerResizeOffers(std::optional<bool> answer) { m_resizeAnswer = answer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeActions();
    void SelectQuestion(int question);
    int CurrentQuestion() const;
    void Changed();
    void ShowFindings(const std::vector<Finding>& findings);
    void ChoosePicture();
    void ImportOne(int question, const QString& path);
    bool AskToSave(const QString& why);
    void Play();

    QuizDocument m_document;
    Thumbnails m_thumbnails;
    LiveCheck m_check;
    QTimer m_checkSoon;
    QuestionList* m_questions;
    QListView* m_list;
    QuestionPanel* m_panel;
    PreviewPanel* m_preview;
    QListWidget* m_findings;
    int m_importing = 0;
    std::optional<bool> m_resizeAnswer;
};

/// The sample quiz's Config folder, whose files a new quiz starts with; empty if none.
QString SampleConfig();
/// The game's program: beside the editor, in the games folder, or on the PATH.
QString GameProgram();
