// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The identifiers of the resources and of the dialogs' controls.

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDD_ISTRUZIONI 132
#define IDD_SCELTA_QUIZ 133

#define IDC_SLIDER_HELP 1000
#define IDC_BTN_START 1002
#define IDC_BTN_STOP 1003
#define IDC_BTN_ISTRUZIONI 1004
#define IDC_PICTURE 1005
#define IDC_RADIO_RISPOSTA1 1006
#define IDC_RADIO_RISPOSTA2 1007
#define IDC_RADIO_RISPOSTA3 1008
#define IDC_EDIT_RISPOSTA1 1009
#define IDC_EDIT_RISPOSTA2 1010
#define IDC_EDIT_RISPOSTA3 1011
#define IDC_BTN_GO 1013
#define IDC_EDIT_PUNTEGGIO 1014
#define IDC_EDIT_MESSAGGIO 1015
#define IDC_ESITO 1016
#define IDC_SCELTA_TESTO 1017
#define IDC_APRI_QUIZ 1018
#define IDC_QUIZ_ESEMPIO 1019
