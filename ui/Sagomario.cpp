// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sagomario.h"

#include "DataFolder.h"
#include "PackagePlace.h"
#include "QuizPlace.h"
#include "SagomarioDlg.h"
#include "SceltaQuizDlg.h"

#include <filesystem>
#include <iostream>

BEGIN_MESSAGE_MAP(CSagomarioApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CSagomarioApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey("Applicazioni locali generate tramite la Creazione guidata applicazioni");

    if (!FindQuiz())
        return FALSE;
    CSagomarioDlg dlg;
    if (m_fullScreen)
        dlg.OpenFullScreen();
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // The dialog has closed: end the program rather than start the message loop.
    return FALSE;
}

// Started where there is no quiz, from a file manager or a terminal elsewhere, the
// player chooses one instead of facing an empty game. The game reads its quiz from the
// working directory, so that becomes the chosen quiz's folder.
bool CSagomarioApp::FindQuiz()
{
    // A package that cannot be played is told, rather than another quiz played instead.
    if (!PackagePlace::Refusal().empty()) {
        MessageBox(nullptr, PackagePlace::Refusal().c_str(), "Sagomario", MB_ICONEXCLAMATION);
        return false;
    }
    const std::string here = DataFolder::CurrentDirectory();
    if (QuizPlace::Holds(here))
        return true;
    QuizPlace::ReportMissing(here);
    CSceltaQuizDlg scelta;
    if (scelta.DoModal() == IDCANCEL)
        return false;
    std::error_code ec;
    std::filesystem::current_path(scelta.ChosenBase(), ec);
    if (ec)
        std::cerr << "sagomario: " << scelta.ChosenBase() << ": " << ec.message() << std::endl;
    return !ec;
}
