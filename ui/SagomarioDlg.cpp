// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SagomarioDlg.h"

#include "AboutDlg.h"
#include "Accessibility.h"
#include "DataFolder.h"
#include "DialogIstruzioni.h"
#include "ShowSplash.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int kAnswerRadios[] = {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3};
constexpr int kAnswerEdits[] = {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3};
const char kTitle[] = "Sagomino!";
// The outline's worker has something for the dialog's thread to take.
constexpr UINT WM_OUTLINE_WORK_READY = WM_APP + 1;
// The dialog is on screen, its picture area at its size.
constexpr UINT WM_DIALOG_SHOWN = WM_APP + 2;
// The window menu opens with "Riduci a icona" and "Ingrandisci".
constexpr UINT kAfterMaximise = 2;

// The answer that a key chooses: 1, 2 and 3 on the main keys or the key pad; -1 for
// any other key.
int AnswerOfKey(WPARAM key)
{
    for (int i = 0; i < 3; ++i)
        if (key == WPARAM('1' + i) || key == VK_NUMPAD0 + 1 + i)
            return i;
    return -1;
}

} // namespace

BEGIN_MESSAGE_MAP(CSagomarioDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_BTN_START, &CSagomarioDlg::OnBnClickedBtnStart)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_SLIDER_HELP, &CSagomarioDlg::OnNMCustomdrawSliderHelp)
ON_BN_CLICKED(IDC_BTN_STOP, &CSagomarioDlg::OnBnClickedBtnStop)
ON_BN_CLICKED(IDC_BTN_GO, &CSagomarioDlg::OnBnClickedBtnGo)
ON_BN_CLICKED(IDC_RADIO_RISPOSTA1, &CSagomarioDlg::OnBnClickedRadioRisposta1)
ON_BN_CLICKED(IDC_RADIO_RISPOSTA2, &CSagomarioDlg::OnBnClickedRadioRisposta2)
ON_BN_CLICKED(IDC_RADIO_RISPOSTA3, &CSagomarioDlg::OnBnClickedRadioRisposta3)
ON_BN_CLICKED(IDC_BTN_ISTRUZIONI, &CSagomarioDlg::OnBnClickedBtnIstruzioni)
ON_MESSAGE(WM_OUTLINE_WORK_READY, &CSagomarioDlg::OnOutlineWorkReady)
ON_MESSAGE(WM_DIALOG_SHOWN, &CSagomarioDlg::OnDialogShown)
END_MESSAGE_MAP()

CSagomarioDlg::CSagomarioDlg(CWnd* parent)
    : CDialog(IDD, parent),
      m_hIcon(AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr),
      m_game(*this, m_dataFolder)
{
}

void CSagomarioDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SLIDER_HELP, m_sliderHelp);
}

BOOL CSagomarioDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddAboutToSystemMenu();
    AddFullScreenToSystemMenu();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_dataFolder = DataFolder(DataFolder::CurrentDirectory());
    // The dialog is still hidden: it shows once this returns.
    ShowSplash(m_dataFolder.PathOf(kIntroPicture));
    // The worker's work reaches the dialog's thread as a queued call.
    const HWND window = GetSafeHwnd();
    m_outline.SetAnnouncement([window] { ::PostMessage(window, WM_OUTLINE_WORK_READY, 0, 0); });
    m_game.Init();
    m_accessibility.Init(*this);
    if (m_openFullScreen)
        SendMessage(WM_SYSCOMMAND, SC_FULLSCREEN, 0);
    ::PostMessage(window, WM_DIALOG_SHOWN, 0, 0);
    // A game begins with Start: the first Return after the intro must not end the
    // program, as it would on Esci, the first control of the template.
    ::SetFocus(GetDlgItem(IDC_BTN_START)->GetSafeHwnd());
    return FALSE;
}

void CSagomarioDlg::AddAboutToSystemMenu()
{
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (systemMenu == nullptr)
        return;
    CString aboutText;
    aboutText.LoadString(IDS_ABOUTBOX);
    if (aboutText.IsEmpty())
        return;
    systemMenu->AppendMenu(MF_SEPARATOR);
    systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
}

// Beside the window's own size commands, before the About entry; F11 gives it too.
void CSagomarioDlg::AddFullScreenToSystemMenu()
{
    CMenu* systemMenu = GetSystemMenu(FALSE);
    if (systemMenu != nullptr)
        systemMenu->InsertMenu(kAfterMaximise, MF_BYPOSITION | MF_STRING, SC_FULLSCREEN, "Schermo intero\tF11");
}

void CSagomarioDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        OpenAboutBox();
    else
        CDialog::OnSysCommand(id, lParam);
}

void CSagomarioDlg::OpenAboutBox()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

// Minimised, the dialog shows its icon centred in what is left of its client area.
void CSagomarioDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// Laid out again at another size: what the areas showed is no picture of their new size.
// The question's outline is worked out for it, the result picture drawn again, and the
// next question prepared for it.
void CSagomarioDlg::OnSize(UINT, int, int)
{
    if (!m_shown || IsIconic())
        return;
    InvalidateRect(nullptr, TRUE);
    m_game.SliderRedrawn(SliderPosition());
    if (!m_resultPicture.empty()) {
        PicturePresenter result;
        result.Load(m_resultPicture);
        result.DrawToArea(Area(IDC_ESITO));
    }
    if (!m_nextPicture.empty())
        m_outline.PrepareAhead(m_nextPicture, Area(IDC_PICTURE));
}

HCURSOR CSagomarioDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CSagomarioDlg::OnBnClickedBtnStart()
{
    m_game.Start();
}

void CSagomarioDlg::OnNMCustomdrawSliderHelp(NMHDR*, LRESULT* result)
{
    const int position = SliderPosition();
    m_accessibility.SliderAt(position);
    m_game.SliderRedrawn(position);
    *result = CDRF_DODEFAULT;
}

void CSagomarioDlg::OnBnClickedBtnStop()
{
    m_game.Stop();
}

void CSagomarioDlg::OnBnClickedBtnGo()
{
    m_game.SubmitAnswer(SliderPosition());
    m_fullPicture.reset();
    m_fullPictureSource.release();
}

void CSagomarioDlg::OnBnClickedRadioRisposta1()
{
    m_game.SelectAnswer(0);
}

void CSagomarioDlg::OnBnClickedRadioRisposta2()
{
    m_game.SelectAnswer(1);
}

void CSagomarioDlg::OnBnClickedRadioRisposta3()
{
    m_game.SelectAnswer(2);
}

// The game is played from the keyboard too: 1, 2 and 3 choose an answer, and Return,
// which would end the dialog, plays GO while a game runs. A player who confirms an
// answer with Return must not lose the game in progress; Return on a focused Stop or
// Istruzioni presses it, as it presses any focused button outside a game.
BOOL CSagomarioDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const int answer = AnswerOfKey(msg->wParam);
        if (answer >= 0)
            return ChooseAnswerByKey(answer);
        if (msg->wParam == VK_RETURN && m_game.IsRunning() && !ReturnPressesButton(msg->hwnd)) {
            SubmitByKey();
            return TRUE;
        }
        if (msg->wParam == VK_F11) {
            SendMessage(WM_SYSCOMMAND, SC_FULLSCREEN, 0);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// A key goes to the control with the focus.
bool CSagomarioDlg::ReturnPressesButton(HWND focused) const
{
    return focused != nullptr && (focused == GetDlgItem(IDC_BTN_STOP)->GetSafeHwnd() ||
                                  focused == GetDlgItem(IDC_BTN_ISTRUZIONI)->GetSafeHwnd());
}

// The focus goes with the choice, as with a click, so that a screen reader says the
// answer chosen.
BOOL CSagomarioDlg::ChooseAnswerByKey(int index)
{
    CWnd* radio = GetDlgItem(kAnswerRadios[index]);
    if (!::IsWindowEnabled(radio->GetSafeHwnd()))
        return FALSE;
    ::SetFocus(radio->GetSafeHwnd());
    radio->SendMessage(BM_CLICK);
    return TRUE;
}

// GO only once an answer is marked: Return pressed twice must not judge the next
// question unanswered.
void CSagomarioDlg::SubmitByKey()
{
    CWnd* go = GetDlgItem(IDC_BTN_GO);
    const bool marked = std::any_of(std::begin(kAnswerRadios), std::end(kAnswerRadios), [this](int id) {
        return GetDlgItem(id)->SendMessage(BM_GETCHECK) == LRESULT(BST_CHECKED);
    });
    if (marked && ::IsWindowEnabled(go->GetSafeHwnd()))
        go->SendMessage(BM_CLICK);
    else
        MessageBeep(MB_OK);
}

void CSagomarioDlg::OnBnClickedBtnIstruzioni()
{
    DialogIstruzioni istruzioni;
    istruzioni.DoModal();
}

LRESULT CSagomarioDlg::OnOutlineWorkReady(WPARAM, LPARAM)
{
    m_outline.TakeWorkersResult();
    return 0;
}

LRESULT CSagomarioDlg::OnDialogShown(WPARAM, LPARAM)
{
    m_shown = true;
    if (!m_nextPicture.empty())
        m_outline.PrepareAhead(m_nextPicture, Area(IDC_PICTURE));
    return 0;
}

void CSagomarioDlg::EnableGo(bool on)
{
    GetDlgItem(IDC_BTN_GO)->EnableWindow(on);
}

void CSagomarioDlg::EnableAnswerChoices(bool on)
{
    for (int id : kAnswerRadios)
        GetDlgItem(id)->EnableWindow(on);
}

void CSagomarioDlg::SetAnswerText(int index, const std::string& text)
{
    SetDlgItemText(kAnswerEdits[index], text.c_str());
    m_accessibility.AnswerShown(index, text);
    if (index == 2 && !text.empty())
        m_accessibility.QuestionShown(QuestionNumber());
}

// The question on screen, counted from the first of the catalogue.
int CSagomarioDlg::QuestionNumber() const
{
    return m_game.Reader().GetPictureCursor() / kLinesPerQuestion;
}

void CSagomarioDlg::SetScoreText(const std::string& text)
{
    SetDlgItemText(IDC_EDIT_PUNTEGGIO, text.c_str());
    m_accessibility.ScoreShown(text);
}

void CSagomarioDlg::SetMessageText(const std::string& text)
{
    SetDlgItemText(IDC_EDIT_MESSAGGIO, text.c_str());
    m_accessibility.MessageShown(text);
}

HWND CSagomarioDlg::Area(int id) const
{
    return GetDlgItem(id)->GetSafeHwnd();
}

void CSagomarioDlg::ShowOutline(const std::string& picturePath, int threshold)
{
    // A question whose picture cannot be read, or is too large to draw, must not go on
    // showing the outline of the question before it.
    if (m_outline.Show(picturePath, threshold, Area(IDC_PICTURE)))
        m_accessibility.OutlineShown(QuestionNumber(), threshold);
    else
        BlankPictureArea();
}

// The dialog's background painted over the picture area leaves its empty frame.
void CSagomarioDlg::BlankPictureArea()
{
    CRect area;
    GetDlgItem(IDC_PICTURE)->GetWindowRect(area);
    ScreenToClient(area);
    InvalidateRect(area, TRUE);
    m_accessibility.PictureAreaBlank();
}

// The outline's worker has the whole picture ready at the area's size, most often; a
// presenter draws it otherwise, just the same.
void CSagomarioDlg::ShowFullPicture()
{
    m_fullPicture.emplace();
    m_fullPictureSource = m_outline.Picture() != nullptr ? *m_outline.Picture() : cv::Mat();
    if (!m_outline.ShowWhole(Area(IDC_PICTURE))) {
        m_fullPicture->CopyOf(m_outline.Picture());
        m_fullPicture->DrawToArea(Area(IDC_PICTURE));
    }
    m_outline.QuestionDone();
    m_accessibility.WholePictureShown(QuestionNumber());
}

void CSagomarioDlg::ShowResultPicture(const std::string& path, bool questionPictureIsFallback)
{
    m_resultPicture = path;
    if (questionPictureIsFallback)
        m_accessibility.WaitingPictureShown();
    else
        m_accessibility.VerdictPictureShown();
    if (questionPictureIsFallback && m_fullPicture) {
        // Unreadable, or too large to copy: the question picture stands in for it.
        m_fullPicture->Load(path);
        if (m_fullPicture->IsEmpty())
            m_fullPicture->CopyOf(m_fullPictureSource.empty() ? nullptr : &m_fullPictureSource);
        m_fullPicture->DrawToArea(Area(IDC_ESITO));
        return;
    }
    PicturePresenter result;
    result.Load(path);
    result.DrawToArea(Area(IDC_ESITO));
}

void CSagomarioDlg::DropQuestionPicture()
{
    m_outline.Release();
}

// While the dialog waits for Start, or the player plays a question, the next question's
// picture is worked out behind the player's back.
void CSagomarioDlg::PrepareNextPicture(const std::string& picturePath)
{
    m_nextPicture = picturePath;
    if (m_shown)
        m_outline.PrepareAhead(picturePath, Area(IDC_PICTURE));
}

void CSagomarioDlg::PlaySoundFile(const std::string& path)
{
    PlaySound(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
}

// The verdict and the score are on screen now, and a screen reader tells them as they
// show, before the pause.
void CSagomarioDlg::Flush()
{
    UpdateWindow();
    m_accessibility.TellVerdict();
}

// Nothing is drawn and no input is taken during the pause, but a screen reader, which
// asks the program what to say, is answered.
void CSagomarioDlg::Pause(int milliseconds)
{
    SleepAnsweringScreenReader(DWORD(milliseconds));
    // A click or key given during the pause, the second click of a double click on GO
    // above all, would act on the next question before the player has seen it.
    MSG message;
    while (PeekMessage(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    while (PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {}
}

void CSagomarioDlg::SetSliderRange(int lowest, int highest)
{
    m_sliderHelp.SetRange(lowest, highest);
}

void CSagomarioDlg::SetSliderPosition(int position)
{
    m_sliderHelp.SendMessage(TBM_SETPOS, TRUE, position);
}

int CSagomarioDlg::SliderPosition()
{
    return int(m_sliderHelp.SendMessage(TBM_GETPOS, 0, 0));
}

void CSagomarioDlg::DeselectAnswerChoices()
{
    for (int id : kAnswerRadios)
        GetDlgItem(id)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
}

void CSagomarioDlg::ShowFinalMessage(const std::string& text, const std::string& title)
{
    ::MessageBox(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void CSagomarioDlg::ShowProblem(const std::string& text)
{
    ::MessageBox(m_hWnd, text.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
}

void CSagomarioDlg::RepaintAll()
{
    m_resultPicture.clear();
    InvalidateRect(nullptr, TRUE);
    m_accessibility.PictureAreaBlank();
    m_accessibility.ResultAreaBlank();
}
