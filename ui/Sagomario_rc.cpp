// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The resource script: the dialog templates, the icon, the string table and the
// version block of the program.

#include "Sagomario_rc.h"

#include "resource.h"
#include "res/MainIcon.h"

#include "DialogTemplate.h"
#include "ResourceScript.h"
#include "afxwin.h"

#include <iterator>

namespace
{
// Without WS_VISIBLE a control would be created hidden, and nothing in the dialogs' code shows one
// later.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Read-only stops the player's typing, not the program's: SetDlgItemText still changes these
// boxes. They remain tab stops, and a long text scrolls sideways rather than being cut at the
// box's width.
constexpr DWORD kReadOnlyEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;

// The answers' radio buttons are tab stops, so that the keyboard reaches them.
const DialogControl kMainDialogControls[] = {
    {"Button", IDCANCEL, "Esci", 231, 241, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", IDC_PICTURE, "", 8, 25, 238, 138, kChild | SS_BLACKFRAME, WS_EX_CLIENTEDGE},
    {TRACKBAR_CLASS, IDC_SLIDER_HELP, "", 260, 21, 21, 143,
     kChild | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_NOTICKS | TBS_TOOLTIPS, 0},
    {"Button", IDC_BTN_START, "Start", 8, 6, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", IDC_BTN_STOP, "Stop", 67, 6, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", IDC_BTN_ISTRUZIONI, "Istruzioni", 195, 7, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", IDC_RADIO_RISPOSTA1, "Risposta 1", 14, 175, 49, 10, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {"Button", IDC_RADIO_RISPOSTA2, "Risposta 2", 93, 175, 49, 10, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {"Button", IDC_RADIO_RISPOSTA3, "Risposta 3", 170, 174, 49, 10, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {"Edit", IDC_EDIT_RISPOSTA1, "", 14, 188, 69, 14, kReadOnlyEdit | ES_LEFT, WS_EX_STATICEDGE},
    {"Edit", IDC_EDIT_RISPOSTA2, "", 91, 188, 69, 14, kReadOnlyEdit | ES_LEFT, WS_EX_STATICEDGE},
    {"Edit", IDC_EDIT_RISPOSTA3, "", 169, 188, 69, 14, kReadOnlyEdit | ES_LEFT, WS_EX_STATICEDGE},
    {"Button", IDC_STATIC, "Seleziona Risposta", 7, 163, 274, 45, kChild | BS_GROUPBOX, 0},
    {"Button", IDC_BTN_GO, "GO", 241, 188, 32, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Edit", IDC_EDIT_PUNTEGGIO, "", 14, 220, 69, 14, kReadOnlyEdit | ES_CENTER, WS_EX_STATICEDGE},
    {"Static", IDC_STATIC, "HELP!", 260, 13, 20, 8, kChild | WS_GROUP | SS_LEFT, 0},
    {"Button", IDC_STATIC, "Punteggio", 7, 210, 274, 30, kChild | BS_GROUPBOX, 0},
    {"Static", IDC_ESITO, "", 86, 220, 18, 15, kChild | SS_BLACKFRAME, WS_EX_STATICEDGE},
    {"Edit", IDC_EDIT_MESSAGGIO, "", 108, 220, 165, 14, kReadOnlyEdit | ES_CENTER, WS_EX_STATICEDGE},
};

// Positions and sizes are in dialog units, which follow the font, so a change of font rescales the
// whole layout. No radio button carries WS_GROUP: the three stay in one group, and marking one
// clears the others. WS_GROUP on the second or third would split them and let two answers be
// marked at once. The control count comes from the array, so a new row needs no other change here.
const DialogTemplate kMainDialog = {
    IDD_MAIN_DIALOG, 0, 0, 288, 262, "Sagomino!",
    DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
        WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_EX_APPWINDOW, 8, "MS Shell Dlg", 0, false, 1,
    kMainDialogControls, std::size(kMainDialogControls)};

// Shared by the three secondary dialogs. Unlike the main one they have no minimise or maximise
// box, and they leave out WS_VISIBLE because DoModal shows them.
constexpr DWORD kSmallDialog = DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// MAKEINTRESOURCE puts a number where the other rows have a text pointer; it must never be read as
// a string. SS_ICON makes the control take it as the id of an icon, the one listed in kIcons.
const DialogControl kAboutBoxControls[] = {
    {"Static", IDC_STATIC, MAKEINTRESOURCE(IDR_MAINFRAME), 14, 14, 21, 20, kChild | SS_ICON, 0},
    {"Static", IDC_STATIC, "Sagomino, versione 1.0", 42, 14, 114, 8, kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0},
    {"Static", IDC_STATIC, "Copyright (C) 2026 Sagomario", 42, 26, 114, 8, kChild | WS_GROUP | SS_LEFT, 0},
    {"Button", IDOK, "OK", 113, 49, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Static", IDC_STATIC, "Immagini libere da diritti", 42, 37, 114, 8, kChild | WS_GROUP | SS_LEFT, 0},
};

// The OK button has the id IDOK, which CDialog handles by closing, so the About box needs no
// handler for it.
const DialogTemplate kAboutBox = {
    IDD_ABOUTBOX, 0, 0, 170, 70, "Informazioni su Sagomario", kSmallDialog, 0, 8, "MS Shell Dlg", 0, false, 1,
    kAboutBoxControls, std::size(kAboutBoxControls)};

// The id is the same as that of the main dialog's first answer box. This does no harm, since
// GetDlgItem searches only its own dialog, but DialogIstruzioni depends on it. ES_MULTILINE lets
// the appended line ends break lines, and ES_AUTOHSCROLL keeps long lines unwrapped, to be read
// with the horizontal bar.
const DialogControl kIstruzioniControls[] = {
    {"Edit", IDC_EDIT_RISPOSTA1, "", 7, 7, 302, 212,
     kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL |
         ES_AUTOHSCROLL | ES_READONLY,
     WS_EX_DLGMODALFRAME},
};

// The text box fills the dialog with a margin of 7 units on each side: 7 + 302 + 7 = 316 across
// and 7 + 212 + 7 = 226 down. Change both sizes together.
const DialogTemplate kIstruzioni = {
    IDD_ISTRUZIONI, 0, 0, 316, 226, "Istruzioni", kSmallDialog, 0, 8, "MS Shell Dlg", FW_NORMAL, false, 1,
    kIstruzioniControls, std::size(kIstruzioniControls)};

// Where no quiz is found at start-up.
const DialogControl kSceltaQuizControls[] = {
    {"Static", IDC_STATIC, MAKEINTRESOURCE(IDR_MAINFRAME), 10, 10, 21, 20, kChild | SS_ICON, 0},
    {"Static", IDC_SCELTA_TESTO,
     "Non c'\xE8 un quiz da giocare: qui manca la cartella Config con le domande e le immagini. "
     "Apri la cartella di un quiz o gioca il quiz di esempio.",
     40, 10, 170, 40, kChild | SS_LEFT, 0},
    {"Button", IDC_APRI_QUIZ, "&Apri un quiz\x85", 10, 58, 64, 14,
     kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"Button", IDC_QUIZ_ESEMPIO, "&Quiz di esempio", 80, 58, 64, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", IDCANCEL, "Esci", 160, 58, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};

// Esci has the id IDCANCEL, which FindQuiz takes as the player's wish to leave. Apri is the
// default button, so Return presses it when no other button has the focus. Accented letters in
// these texts are single bytes of Windows-1252, not UTF-8.
const DialogTemplate kSceltaQuiz = {
    IDD_SCELTA_QUIZ, 0, 0, 220, 80, "Scegli un quiz", kSmallDialog, 0, 8, "MS Shell Dlg", FW_NORMAL, false, 1,
    kSceltaQuizControls, std::size(kSceltaQuizControls)};

// A template missing from this list is not registered with the script, even if it is defined
// above.
const DialogTemplate* const kDialogs[] = {&kAboutBox, &kMainDialog, &kIstruzioni, &kSceltaQuiz};

const IconImage kMainFrameImages[] = {
    {48, kMainIcon48, kMainIcon48Size},
    {32, kMainIcon32, kMainIcon32Size},
    {16, kMainIcon16, kMainIcon16Size},
};

// The main window's LoadIcon and the icon controls of two dialogs all name this id.
const IconGroup kIcons[] = {{IDR_MAINFRAME, kMainFrameImages, std::size(kMainFrameImages)}};

// AddAboutToSystemMenu loads this text; were it empty, the window menu would get neither the
// separator nor the About item.
const StringResource kStrings[] = {{IDS_ABOUTBOX, "&Informazioni su Sagomario..."}};

// The fields the program never filled in keep their placeholders.
const VersionResource kVersion = {
    {1, 0, 0, 1},
    {1, 0, 0, 1},
    "<Nome societ\xE0>",
    "<Descrizione file>",
    "Sagomario.exe",
    "(c) <Nome societ\xE0>. Tutti i diritti riservati.",
    "Sagomario.exe",
    "<Nome prodotto>",
};

// Each table goes with its own count, taken from the array, so the two cannot drift apart. The
// tables are constants of namespace scope and last as long as the program.
const ResourceScript kScript = {
    kDialogs, std::size(kDialogs), kIcons, std::size(kIcons), kStrings, std::size(kStrings), &kVersion,
};
} // namespace

// The tables above have internal linkage, so other sources reach them only through this call and
// MainDialogTemplate.
void RegisterSagomarioResources()
{
    RegisterResourceScript(kScript);
}

// The reference stays valid for the whole run and does not depend on the script having been
// registered.
const DialogTemplate& MainDialogTemplate()
{
    return kMainDialog;
}
