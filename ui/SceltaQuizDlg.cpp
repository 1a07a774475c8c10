// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SceltaQuizDlg.h"

#include "PackagePlace.h"
#include "QuizPlace.h"

#include "shlobj.h"

#include <filesystem>
#include <vector>

namespace
{
// Windows-1252, as every text of the dialogs.
const char kBrowseTitle[] = "Scegli la cartella del quiz (quella che contiene Config, o Config stessa) o il quiz in un file";
// The space after \xE8 ends the escape, which would otherwise take in any hexadecimal digits that
// followed it.
const char kNoQuizThere[] =
    "Nella cartella scelta non c'\xE8 un quiz: manca la cartella Config con le domande e le immagini. "
    "Scegline un'altra.";
// Paths on Linux may be longer than Windows' 260 characters.
constexpr DWORD kPathBuffer = 4096;

// Gives an empty string when the item cannot be turned into a path. The item stays the caller's to
// free.
std::string PathOfItem(PCIDLIST_ABSOLUTE item)
{
    std::vector<char> path(kPathBuffer);
    return SHGetPathFromIDListEx(item, path.data(), kPathBuffer, 0) ? std::string(path.data())
                                                                    : std::string();
}
} // namespace

BEGIN_MESSAGE_MAP(CSceltaQuizDlg, CDialog)
    ON_BN_CLICKED(IDC_APRI_QUIZ, &CSceltaQuizDlg::OnBnClickedApriQuiz)
    ON_BN_CLICKED(IDC_QUIZ_ESEMPIO, &CSceltaQuizDlg::OnBnClickedQuizEsempio)
END_MESSAGE_MAP()

CSceltaQuizDlg::CSceltaQuizDlg() : CDialog(IDD)
{
}

BOOL CSceltaQuizDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without an installed sample the button would lead nowhere.
    GetDlgItem(IDC_QUIZ_ESEMPIO)->EnableWindow(!QuizPlace::SampleQuiz().empty());
    return TRUE;
}

void CSceltaQuizDlg::OnBnClickedApriQuiz()
{
    BROWSEINFO browse;
    browse.hwndOwner = m_hWnd;
    browse.lpszTitle = kBrowseTitle;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_BROWSEINCLUDEFILES;
    // Runs until the player chooses or cancels; a cancel gives null and leaves this dialog open as
    // it was.
    const PIDLIST_ABSOLUTE item = SHBrowseForFolder(&browse);
    if (item == nullptr)
        return;
    const std::string folder = PathOfItem(item);
    // The path is already copied into folder, so freeing the item here serves each of the returns
    // below.
    ILFree(item);
    // Tested before the folder checks, because BIF_BROWSEINCLUDEFILES lets the player pick a file
    // as well.
    if (PackagePlace::IsPackage(folder)) {
        m_chosenBase = PackagePlace::Unpack(folder);
        // An empty base means a refusal: its reason replaces the dialog's text, and the player can
        // choose again.
        if (m_chosenBase.empty())
            SetDlgItemText(IDC_SCELTA_TESTO, PackagePlace::Refusal().c_str());
        else
            EndDialog(IDC_APRI_QUIZ);
        return;
    }
    // An empty path bypasses BaseOf and is caught by the test below.
    const std::string base = folder.empty() ? folder : QuizPlace::BaseOf(folder);
    if (base.empty() || !QuizPlace::Holds(base)) {
        SetDlgItemText(IDC_SCELTA_TESTO, kNoQuizThere);
        return;
    }
    m_chosenBase = base;
    EndDialog(IDC_APRI_QUIZ);
}

void CSceltaQuizDlg::OnBnClickedQuizEsempio()
{
    const std::string sample = QuizPlace::SampleQuiz();
    if (sample.empty())
        return;
    // ChosenBase() must name the folder above the sample's path: /a/Config would give /a.
    m_chosenBase = std::filesystem::path(sample).parent_path().string();
    EndDialog(IDC_QUIZ_ESEMPIO);
}
