// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resource.h"

#include "DataFolder.h"
#include "GameAccessibility.h"
#include "GameView.h"
#include "PicturePresenter.h"
#include "QuestionOutline.h"
#include "QuizGame.h"
#include "afxcmn.h"
#include "afxwin.h"

#include <optional>
#include <string>

struct NMHDR;

/// The game's dialog: it turns each control notification into one move of the game and
/// carries out the game's screen operations with its controls.
class CSagomarioDlg : public CDialog, public GameView
{
public:
    explicit CSagomarioDlg(CWnd* parent = nullptr);

    enum
    {
        IDD = IDD_MAIN_DIALOG
    };

    // GameView
    void EnableGo(bool on) override;
    void EnableAnswerChoices(bool on) override;
    void SetAnswerText(int index, const std::string& text) override;
    void SetScoreText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;
    void ShowOutline(const std::string& picturePath, int threshold) override;
    void ShowFullPicture() override;
    void ShowResultPicture(const std::string& path, bool questionPictureIsFallback) override;
    void DropQuestionPicture() override;
    void PrepareNextPicture(const std::string& picturePath) override;
    void PlaySoundFile(const std::string& path) override;
    void Flush() override;
    void Pause(int milliseconds) override;
    void SetSliderRange(int lowest, int highest) override;
    void SetSliderPosition(int position) override;
    void DeselectAnswerChoices() override;
    void ShowFinalMessage(const std::string& text, const std::string& title) override;
    void ShowProblem(const std::string& text) override;
    void RepaintAll() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    /// The dialog opens at full screen, for a class at a whiteboard.
    void OpenFullScreen() { m_openFullScreen = true; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnBnClickedBtnStart();
    afx_msg void OnNMCustomdrawSliderHelp(NMHDR* header, LRESULT* result);
    afx_msg void OnBnClickedBtnStop();
    afx_msg void OnBnClickedBtnGo();
    afx_msg void OnBnClickedRadioRisposta1();
    afx_msg void OnBnClickedRadioRisposta2();
    afx_msg void OnBnClickedRadioRisposta3();
    afx_msg void OnBnClickedBtnIstruzioni();
    afx_msg LRESULT OnOutlineWorkReady(WPARAM, LPARAM);
    afx_msg LRESULT OnDialogShown(WPARAM, LPARAM);

    /// The About box of the window menu.
    virtual void OpenAboutBox();
    /// The outline of the question on screen, whose worker tests wait for.
    const QuestionOutline& Outline() const { return m_outline; }

    DECLARE_MESSAGE_MAP()

private:
    BOOL ChooseAnswerByKey(int index);
    bool ReturnPressesButton(HWND focused) const;
    int QuestionNumber() const;
    void SubmitByKey();
    void AddAboutToSystemMenu();
    void AddFullScreenToSystemMenu();
    void BlankPictureArea();
    int SliderPosition();
    HWND Area(int id) const;

    HICON m_hIcon;
    CSliderCtrl m_sliderHelp;
    // The game's data folder, its base captured once as the dialog initialises.
    DataFolder m_dataFolder;
    QuizGame m_game;
    QuestionOutline m_outline;
    // The picture the game wants worked out ahead; it waits until the dialog is on screen,
    // its picture area at its size.
    std::string m_nextPicture;
    bool m_shown = false;
    bool m_openFullScreen = false;
    // The result picture on screen, drawn again when the dialog changes size.
    std::string m_resultPicture;
    // Lives through one GO, from the full picture to the waiting picture.
    std::optional<PicturePresenter> m_fullPicture;
    // The question picture of that GO, shared, not copied: the presenter takes a copy
    // only if the waiting picture needs it in its place.
    cv::Mat m_fullPictureSource;
    GameAccessibility m_accessibility;
};
