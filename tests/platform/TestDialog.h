// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include <QSize>

#include <vector>

class QWidget;

// The test dialogs' templates and identifiers.
constexpr UINT IDD_TEST = 500;
constexpr UINT IDD_TEST_DEFAULT = 501;
constexpr UINT IDD_TEST_LARGE = 502;
constexpr int IDC_TEST_FRAME = 600;
constexpr int IDC_TEST_SLIDER = 601;
constexpr int IDC_TEST_START = 602;
constexpr int IDC_TEST_RADIO1 = 603;
constexpr int IDC_TEST_RADIO2 = 604;
constexpr int IDC_TEST_RADIO3 = 605;
constexpr int IDC_TEST_EDIT = 606;
constexpr int IDC_TEST_LINES = 607;
constexpr UINT IDS_TEST_MENU = 700;
constexpr UINT IDM_TEST_COMMAND = 0x0020;

/// Makes the test dialogs' resource script the module's resources.
void RegisterTestDialogs();

/// A dialog that records what its message map receives and otherwise keeps the
/// framework's behaviour.
class TestDialog : public CDialog
{
public:
    explicit TestDialog(UINT id = IDD_TEST, CWnd* parent = nullptr) : CDialog(id, parent) {}

    QWidget* Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    std::vector<int> clicks;
    std::vector<UINT> systemCommands;
    int customDraws = 0;
    struct Draw
    {
        HWND from = nullptr;
        UINT_PTR id = 0;
        DWORD stage = 0;
        bool insidePaint = false;
    } lastDraw;
    int initDialogs = 0;
    struct Size
    {
        UINT type;
        QSize client;
    };
    std::vector<Size> sizes;
    CSliderCtrl slider;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnStart() { clicks.push_back(IDC_TEST_START); }
    afx_msg void OnRadio1() { clicks.push_back(IDC_TEST_RADIO1); }
    afx_msg void OnRadio2() { clicks.push_back(IDC_TEST_RADIO2); }
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
