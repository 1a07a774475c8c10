// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameAccessibility.h"

#include "resource.h"

#include "Accessibility.h"
#include "afxwin.h"

namespace
{
// Puts what the dialog shows into names, descriptions and announcements for a screen reader. Init
// keeps the dialog; until then nothing is spoken or described, but answers, message and score are
// still remembered. Later calls read those remembered texts: QuestionShown takes the three
// answers, VerdictPictureShown and TellVerdict the message, so each text must arrive before the
// call that tells it.
constexpr int kAnswerRadios[] = {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3};
// Kept in the same order as kAnswerRadios: index i, from 0, is one answer in both.
constexpr int kAnswerEdits[] = {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3};

// "Risposta 1", or "Risposta 1: Volpe" once the answer is known.
std::string AnswerName(int index, const std::string& answer)
{
    std::string name = "Risposta " + std::to_string(index + 1);
    return answer.empty() ? name : name + ": " + answer;
}

std::string Worth(int points)
{
    // Only 1 takes the singular: 1 gives "vale 1 punto", 0 and 5 give "punti".
    return "Una risposta esatta vale " + std::to_string(points) + (points == 1 ? " punto" : " punti");
}
} // namespace

void GameAccessibility::Init(CWnd& dialog)
{
    // Not owned: the dialog must outlive every later call here.
    m_dialog = &dialog;
    // "HELP!" stands above the slider but comes late in the template, where Windows'
    // rule would make it the message box's name.
    const HWND slider = dialog.GetDlgItem(IDC_SLIDER_HELP)->GetSafeHwnd();
    // The label is found by its class and text, so this depends on the dialog's static still
    // reading "HELP!".
    SetAccessibleLabel(::FindWindowEx(dialog.GetSafeHwnd(), nullptr, "Static", "HELP!"), slider);
    SetAccessibleName(dialog.GetDlgItem(IDC_EDIT_MESSAGGIO)->GetSafeHwnd(), "Messaggio");
    SetAccessibleName(dialog.GetDlgItem(IDC_EDIT_PUNTEGGIO)->GetSafeHwnd(), "Punteggio");
    SetAccessibleName(dialog.GetDlgItem(IDC_PICTURE)->GetSafeHwnd(), "Immagine della domanda");
    SetAccessibleName(dialog.GetDlgItem(IDC_ESITO)->GetSafeHwnd(), "Esito");
    for (int i = 0; i < 3; ++i) {
        SetAccessibleName(dialog.GetDlgItem(kAnswerRadios[i])->GetSafeHwnd(), AnswerName(i, "").c_str());
        // The field is named as its radio button, whose name carries the field's text.
        SetAccessibleName(dialog.GetDlgItem(kAnswerEdits[i])->GetSafeHwnd(), AnswerName(i, "").c_str());
    }
}

void GameAccessibility::AnswerShown(int index, const std::string& text)
{
    // Stored even without a dialog, since QuestionShown reads it later. The index is not checked
    // and must be 0 to 2.
    m_answers[index] = text;
    if (m_dialog != nullptr)
        SetAccessibleName(m_dialog->GetDlgItem(kAnswerRadios[index])->GetSafeHwnd(), AnswerName(index, text).c_str());
}

void GameAccessibility::QuestionShown(int question)
{
    if (m_dialog == nullptr)
        return;
    std::string answers;
    // The separator goes before each answer but the first, and the last full stop is added below:
    // "Risposta 1: Volpe. Risposta 2: Lupo. Risposta 3: Orso."
    for (int i = 0; i < 3; ++i)
        answers += (i > 0 ? ". " : "") + AnswerName(i, m_answers[i]);
    AnnounceToScreenReader(m_dialog->GetSafeHwnd(), ("Domanda " + std::to_string(question)).c_str(),
                           (answers + ".").c_str());
}

void GameAccessibility::SliderAt(int position)
{
    // The slider reports its position at each redraw, so an unchanged one is dropped. The field
    // starts at -1, which lets a first position of 0 through.
    if (m_dialog == nullptr || position == m_sliderPosition)
        return;
    m_sliderPosition = position;
    Describe(IDC_SLIDER_HELP, Worth(position));
}

void GameAccessibility::OutlineShown(int question, int threshold)
{
    Describe(IDC_PICTURE, "Domanda " + std::to_string(question) + ": il contorno alla soglia " +
                              std::to_string(threshold));
}

void GameAccessibility::WholePictureShown(int question)
{
    Describe(IDC_PICTURE, "Domanda " + std::to_string(question) + ": l'immagine intera");
}

void GameAccessibility::PictureAreaBlank()
{
    // The empty text replaces the description of the picture that was there before.
    Describe(IDC_PICTURE, "");
}

void GameAccessibility::MessageShown(const std::string& text)
{
    m_message = text;
}

void GameAccessibility::ScoreShown(const std::string& text)
{
    m_score = text;
}

void GameAccessibility::VerdictPictureShown()
{
    // Takes the message as it is now; one set afterwards does not change this description.
    Describe(IDC_ESITO, m_message);
}

void GameAccessibility::WaitingPictureShown()
{
    Describe(IDC_ESITO, "In attesa della prossima domanda");
}

void GameAccessibility::ResultAreaBlank()
{
    Describe(IDC_ESITO, "");
}

void GameAccessibility::TellVerdict()
{
    if (m_dialog != nullptr && !m_message.empty())
        AnnounceToScreenReader(m_dialog->GetSafeHwnd(), m_message.c_str(), ("Punteggio: " + m_score + ".").c_str());
}

// A description given before Init is dropped, not kept for later.
void GameAccessibility::Describe(int id, const std::string& description)
{
    if (m_dialog != nullptr)
        SetAccessibleDescription(m_dialog->GetDlgItem(id)->GetSafeHwnd(), description.c_str());
}
