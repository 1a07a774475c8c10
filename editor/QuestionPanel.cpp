// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuestionPanel.h"

#include "Announcer.h"
#include "AnswerText.h"
#include "QuizDocument.h"
#include "Readable.h"

#include <AnswerBox.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace
{
// Keeps, as it is typed or pasted, what the game reads as written, and tells what it left
// out; the rest of a paste goes in. What it tells stays until the field is edited again.
class LineValidator : public QValidator
{
public:
    // Keeps a reference to the label it writes to, so the label has to exist for as long as the
    // field may be edited.
    LineValidator(QLabel& refusal, QObject* parent) : QValidator(parent), m_refusal(refusal) {}

    // The field's own length limit stops typing at 49 characters; a text read longer
    // from the catalogue can still be shortened.
    State validate(QString& input, int& position) const override
    {
        // The field puts back the text kept and asks again: that is no new edit.
        if (input == m_kept)
            return Acceptable;
        QString why;
        const QString kept = KeptOfLine(input, why);
        if (!why.isEmpty()) {
            position = std::clamp(position - int(input.size() - kept.size()), 0, int(kept.size()));
            input = kept;
            m_kept = kept;
            m_refusal.setText(why);
            // Said at every refused keystroke: the author typing hears why it was left out.
            Announce(&m_refusal, why);
            return Acceptable;
        }
        m_kept.clear();
        const QString limit = input.size() >= kLongestAnswer ? LengthLimit() : QString();
        if (m_refusal.text() != limit) {
            m_refusal.setText(limit);
            if (!limit.isEmpty())
                Announce(&m_refusal, limit);
        }
        return Acceptable;
    }

private:
    QLabel& m_refusal;
    mutable QString m_kept;
};

// A field too wide for the game's box is tinted from the palette, and says why to those
// who hear it rather than see it.
void MarkField(QLineEdit& field, const QString& note)
{
    if (note.isEmpty()) {
        field.setPalette(QPalette());
    } else {
        QPalette palette = QApplication::palette(&field);
        palette.setColor(QPalette::Base, MarkedGround(palette));
        field.setPalette(palette);
    }
    field.setAccessibleDescription(
        note.isEmpty() ? QStringLiteral("al massimo %1 caratteri").arg(kLongestAnswer) : note);
}
} // namespace

QuestionPanel::QuestionPanel(QuizDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    auto* layout = new QGridLayout(this);
    // The window's own margins are enough: a laptop's screen has no height to spare.
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_choose = new QPushButton(QStringLiteral("&Immagine…"), this);
    m_choose->setToolTip(QStringLiteral("Sceglie l'immagine della domanda (o la si trascina sulla domanda)"));
    auto* pictureLabel = new QLabel(QStringLiteral("Immagine:"), this);
    pictureLabel->setBuddy(m_picture);
    m_picture->setAccessibleName(QStringLiteral("Immagine"));
    layout->addWidget(pictureLabel, 0, 0);
    layout->addWidget(m_picture, 0, 1);
    layout->addWidget(m_choose, 0, 2);
    connect(m_choose, &QPushButton::clicked, this, &QuestionPanel::ChoosePicture);
    m_refusal = new QLabel(this);
    // In the palette's own text, which reads on any desktop; bold marks it.
    QFont bold = m_refusal->font();
    bold.setBold(true);
    m_refusal->setFont(bold);
    m_refusal->setWordWrap(true);
    for (int i = 0; i < 3; ++i) {
        auto* right = new QRadioButton(QStringLiteral("Risposta &%1").arg(i + 1), this);
        right->setToolTip(QStringLiteral("Segna la risposta esatta"));
        auto* answer = new QLineEdit(this);
        answer->setValidator(new LineValidator(*m_refusal, answer));
        answer->setMaxLength(kLongestAnswer);
        answer->setPlaceholderText(QStringLiteral("al massimo %1 caratteri").arg(kLongestAnswer));
        // A radio button is no field's label: the field is named as the radio beside it.
        answer->setAccessibleName(QStringLiteral("Risposta %1").arg(i + 1));
        m_group.addButton(right, i);
        layout->addWidget(right, i + 1, 0);
        layout->addWidget(answer, i + 1, 1, 1, 2);
        m_right[std::size_t(i)] = right;
        m_answers[std::size_t(i)] = answer;
        connect(answer, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (m_question >= 0)
                m_document.SetAnswer(m_question, i, text);
        });
    }
    m_notes = new QLabel(this);
    m_notes->setWordWrap(true);
    // The notes come and go with what is typed: the window puts them where their lines
    // move nothing else.
    m_messages = new QWidget(this);
    auto* messages = new QVBoxLayout(m_messages);
    messages->setContentsMargins(0, 0, 0, 0);
    messages->addWidget(m_refusal);
    messages->addWidget(m_notes);
    layout->setColumnStretch(1, 1);
    setTabOrder(m_answers[0], m_answers[1]);
    setTabOrder(m_answers[1], m_answers[2]);
    connect(&m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, [this](int i) {
        if (m_question >= 0)
            m_document.SetRight(m_question, i);
    });
    connect(&m_document, &QuizDocument::Changed, this, &QuestionPanel::Refresh);
    ShowQuestion(-1);
}

// The desktop's palette changed: the marked fields take their tint from the new one.
void QuestionPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        Refresh();
}

void QuestionPanel::ShowQuestion(int question)
{
    m_question = question;
    // Cleared here and not in Refresh, which runs at each change of the document and would wipe
    // the message while the author is still typing.
    m_refusal->clear();
    Refresh();
}

void QuestionPanel::Refresh()
{
    const auto& questions = m_document.Current().questions;
    if (m_question >= int(questions.size()))
        m_question = -1;
    setEnabled(m_question >= 0);
    const ::Question empty;
    const ::Question& q = m_question >= 0 ? questions[std::size_t(m_question)] : empty;
    m_picture->setText(m_question >= 0 ? FromCatalogue(q.picture) : QString());
    m_group.setExclusive(false);
    for (int i = 0; i < 3; ++i) {
        const QString text = FromCatalogue(q.answers[std::size_t(i)]);
        // Rewriting the same text would move the cursor of the field being typed in.
        if (m_answers[std::size_t(i)]->text() != text)
            m_answers[std::size_t(i)]->setText(text);
        m_right[std::size_t(i)]->setChecked(m_question >= 0 && q.right == i);
        // Moving between the radios, a screen reader says the answer each one marks.
        m_right[std::size_t(i)]->setAccessibleDescription(
            text.isEmpty() ? QStringLiteral("Risposta ancora vuota")
                           : QStringLiteral("«%1»: segna la risposta esatta").arg(text));
    }
    m_group.setExclusive(true);
    ShowNotes(q);
}

void QuestionPanel::ShowNotes(const ::Question& question)
{
    QStringList notes;
    if (m_question >= 0 && question.right < 0)
        notes << QStringLiteral("Nessuna risposta è segnata come esatta: la si sceglie col suo pulsante.");
    for (int i = 0; i < 3; ++i) {
        const std::string& answer = question.answers[std::size_t(i)];
        const int shown = AnswerCharactersShown(answer);
        m_cut[std::size_t(i)] = shown < int(answer.size());
        QString note;
        if (m_cut[std::size_t(i)])
            note =
                QStringLiteral("Risposta %1: più larga del riquadro del gioco, il giocatore vede solo «%2»")
                    .arg(i + 1)
                    .arg(FromCatalogue(answer.substr(0, std::size_t(shown))));
        MarkField(*m_answers[std::size_t(i)], note);
        if (!note.isEmpty())
            notes << note;
    }
    m_notes->setText(notes.join(QLatin1Char('\n')));
}
