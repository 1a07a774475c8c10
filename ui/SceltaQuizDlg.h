// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resource.h"

#include "afxwin.h"

#include <string>

/// Shown at start-up where there is no quiz to play: the player opens a quiz folder,
/// plays the sample quiz, or leaves.
class CSceltaQuizDlg : public CDialog
{
public:
    CSceltaQuizDlg();

    enum { IDD = IDD_SCELTA_QUIZ };

    /// The folder that holds the chosen quiz's Config, once the dialog has ended with
    /// IDC_APRI_QUIZ or IDC_QUIZ_ESEMPIO.
    const std::string& ChosenBase() const { return m_chosenBase; }

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnBnClickedApriQuiz();
    afx_msg void OnBnClickedQuizEsempio();

    DECLARE_MESSAGE_MAP()

private:
    std::string m_chosenBase;
};
