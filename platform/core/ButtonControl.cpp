// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Push buttons and automatic radio buttons: a click tells the dialog BN_CLICKED, and
// BM_GETCHECK and BM_SETCHECK read and set the check, BM_CLICK clicks.

#include "ControlText.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "RadioButton.h"
#include "winuser.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

namespace
{
void SendClicked(QWidget* dialog, QAbstractButton* button)
{
    const int id = GetDlgCtrlID(button);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
                  reinterpret_cast<LPARAM>(button));
}

LRESULT SetCheck(QAbstractButton* button, WPARAM state)
{
    // An exclusive group refuses to clear its checked button, and a button checked by
    // the program leaves the others alone, so the group steps aside meanwhile.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    button->setChecked(state == BST_CHECKED);
    if (exclusive)
        group->setExclusive(true);
    return 0;
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* button = static_cast<QAbstractButton*>(window);
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [button] { return button->text(); },
            [button](const QString& text) { button->setText(text); }, &result))
        return result;
    switch (message) {
    case BM_GETCHECK:
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        return SetCheck(button, wParam);
    case BM_CLICK:
        // As a click of the mouse: a disabled button takes none.
        button->click();
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

QAbstractButton* CreateButton(const DialogControl& control, QWidget* dialog)
{
    if ((control.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
        return new RadioButton(ControlText::Of(control), dialog);
    auto* button = new QPushButton(ControlText::Of(control), dialog);
    button->setAutoDefault(false);
    button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    return button;
}
} // namespace

ControlWindow MakeButtonClass(const DialogControl& control, QWidget* dialog)
{
    switch (control.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_AUTORADIOBUTTON:
        return MakeButton(control, dialog);
    case BS_GROUPBOX:
        return MakeGroupBox(control, dialog);
    default:
        return {};
    }
}

ControlWindow MakeButton(const DialogControl& control, QWidget* dialog)
{
    QAbstractButton* button = CreateButton(control, dialog);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [dialog, button] { SendClicked(dialog, button); });
    return {button, ButtonProc};
}
