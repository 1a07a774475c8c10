// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "DialogTemplate.h"
#include "ResourceScript.h"

#include <QWidget>

#include <iterator>

namespace
{
// Supplies the dialogs that the platform tests open, and a dialog class that records what it
// receives. The templates are constant tables gathered into one resource script, which
// RegisterTestDialogs hands over before a test looks a dialog up by its identifier. The message
// map then routes clicks, slider drawing, system commands and size changes to handlers that mostly
// just note them in members for the tests to read.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The main dialog's kinds of controls, in the same order of kinds.
const DialogControl kTestControls[] = {
    {"Button", IDCANCEL, "Esci", 231, 241, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Static", IDC_TEST_FRAME, "", 8, 25, 100, 60, kChild | SS_BLACKFRAME, WS_EX_CLIENTEDGE},
    {TRACKBAR_CLASS, IDC_TEST_SLIDER, "", 260, 21, 21, 143,
     kChild | WS_TABSTOP | TBS_VERT | TBS_BOTH | TBS_NOTICKS | TBS_TOOLTIPS, 0},
    {"Button", IDC_TEST_START, "Start", 8, 6, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {"Button", IDC_TEST_RADIO1, "Uno", 14, 175, 49, 10, kChild | BS_AUTORADIOBUTTON, 0},
    {"Button", IDC_TEST_RADIO2, "Due", 93, 175, 49, 10, kChild | BS_AUTORADIOBUTTON, 0},
    {"Button", IDC_TEST_RADIO3, "Tre", 170, 174, 49, 10, kChild | BS_AUTORADIOBUTTON, 0},
    {"Edit", IDC_TEST_EDIT, "", 14, 188, 69, 14,
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, WS_EX_STATICEDGE},
    {"Button", IDC_STATIC, "Gruppo", 7, 163, 274, 45, kChild | BS_GROUPBOX, 0},
    {"Static", IDC_STATIC, "HELP!", 260, 13, 20, 8, kChild | WS_GROUP | SS_LEFT, 0},
    {"Edit", IDC_TEST_LINES, "", 120, 25, 120, 60,
     kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL |
         ES_AUTOHSCROLL | ES_READONLY,
     0},
};

// Position and size are in dialog units, not pixels. The minimise and maximise boxes give its
// window menu the items the menu tests expect, and std::size keeps the count in step with the
// table.
const DialogTemplate kTestDialog = {
    IDD_TEST, 0, 0, 288, 262, "Prova",
    DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
        WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_EX_APPWINDOW, 8, "MS Shell Dlg", 0, false, 1, kTestControls, std::size(kTestControls)};

// A dialog with a default push button, as the About box has.
const DialogControl kDefaultControls[] = {
    {"Edit", IDC_TEST_EDIT, "", 7, 7, 100, 14, kChild | WS_BORDER | WS_TABSTOP | ES_READONLY, 0},
    {"Button", IDOK, "OK", 113, 49, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};

// Lacks the minimise and maximise boxes, which leaves its window menu with the close item alone.
const DialogTemplate kDefaultDialog = {
    IDD_TEST_DEFAULT, 0, 0, 170, 70, "Predefinito",
    DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 8,
    "MS Shell Dlg", 400, false, 1, kDefaultControls, std::size(kDefaultControls)};

// The test dialog in a desktop font so large that it stands taller than the screen.
const DialogTemplate kLargeDialog = {
    IDD_TEST_LARGE, 0, 0, 288, 262, "Grande",
    DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
        WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_EX_APPWINDOW, 16, "MS Shell Dlg", 0, false, 1, kTestControls, std::size(kTestControls)};

// A new template is found only once it is listed here. The script keeps pointers to these tables,
// which last as long as the program.
const DialogTemplate* const kDialogs[] = {&kTestDialog, &kDefaultDialog, &kLargeDialog};
const StringResource kStrings[] = {{IDS_TEST_MENU, "&Comando di prova"}};
const ResourceScript kScript = {kDialogs, std::size(kDialogs), nullptr, 0, kStrings, std::size(kStrings), nullptr};
} // namespace

void RegisterTestDialogs()
{
    RegisterResourceScript(kScript);
}

// A handler runs only if it has an entry here; the third radio button has none, so its clicks are
// not recorded.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_BN_CLICKED(IDC_TEST_START, &TestDialog::OnStart)
    ON_BN_CLICKED(IDC_TEST_RADIO1, &TestDialog::OnRadio1)
    ON_BN_CLICKED(IDC_TEST_RADIO2, &TestDialog::OnRadio2)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_TEST_SLIDER, &TestDialog::OnCustomDraw)
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
END_MESSAGE_MAP()

void TestDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Ties the member to the template's slider, so the identifier must exist in the dialog opened
    // with this class.
    DDX_Control(dx, IDC_TEST_SLIDER, slider);
}

BOOL TestDialog::OnInitDialog()
{
    ++initDialogs;
    return CDialog::OnInitDialog();
}

// Counts each notification but keeps the details of the last one only, then asks for the default
// drawing.
void TestDialog::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    ++customDraws;
    lastDraw.from = header->hwndFrom;
    lastDraw.id = header->idFrom;
    // The cast holds because NMCUSTOMDRAW begins with the header, and the map sends only
    // NM_CUSTOMDRAW here.
    lastDraw.stage = reinterpret_cast<NMCUSTOMDRAW*>(header)->dwDrawStage;
    // Notes whether the slider was in the middle of its paint event when it sent this.
    lastDraw.insidePaint = header->hwndFrom->testAttribute(Qt::WA_WState_InPaintEvent);
    *result = CDRF_DODEFAULT;
}

void TestDialog::OnSysCommand(UINT id, LPARAM lParam)
{
    // Recorded before the default handling, which may close the dialog or cause further commands,
    // so the list keeps the order of arrival.
    systemCommands.push_back(id);
    CDialog::OnSysCommand(id, lParam);
}

// Appends each size, so the last entry is the current one; the tests compare its type and client
// area.
void TestDialog::OnSize(UINT type, int cx, int cy)
{
    sizes.push_back({type, QSize(cx, cy)});
}
