// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QuizDocument;
struct Question;

/// One question's picture name, its three answers and, by a radio button, the right one:
/// the correct answer can only be one of the three as written. Answers take only what
/// the game reads as written, and a refused character is told why at once. An answer
/// wider than the game's answer box is marked as it is typed, with what the player sees.
class QuestionPanel : public QWidget
{
    Q_OBJECT

public:
    QuestionPanel(QuizDocument& document, QWidget* parent = nullptr);

    void ShowQuestion(int question);
    int Question() const { return m_question; }
    QLineEdit* Answer(int i) const { return m_answers[std::size_t(i)]; }
    QRadioButton* Right(int i) const { return m_right[std::size_t(i)]; }
    QLabel* Refusal() const { return m_refusal; }
    /// What the author should know of the question as it stands: no right answer chosen
    /// yet, and each answer wider than the game's answer box, with what the player sees.
    QLabel* Notes() const { return m_notes; }
    /// The refusal and the notes, which the window places apart from the fields.
    QWidget* Messages() const { return m_messages; }
    /// Whether the answer is marked as wider than the game's answer box.
    bool Cut(int i) const { return m_cut[std::size_t(i)]; }

signals:
    void ChoosePicture();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Refresh();
    void ShowNotes(const ::Question& question);

    QuizDocument& m_document;
    int m_question = -1;
    QLabel* m_picture;
    QPushButton* m_choose;
    std::array<QLineEdit*, 3> m_answers{};
    std::array<QRadioButton*, 3> m_right{};
    QButtonGroup m_group;
    QLabel* m_refusal;
    QLabel* m_notes;
    QWidget* m_messages;
    std::array<bool, 3> m_cut{};
};
