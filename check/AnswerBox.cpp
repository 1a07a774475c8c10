// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerBox.h"

#include <AnsiText.h>
#include <DialogTemplate.h>
#include <LineEditText.h>
#include <Sagomario_rc.h>
#include <resource.h>

namespace
{
const DialogControl& AnswerBox()
{
    const DialogTemplate& dialog = MainDialogTemplate();
    for (std::size_t i = 0; i < dialog.controlCount; ++i)
        if (dialog.controls[i].id == IDC_EDIT_RISPOSTA1)
            return dialog.controls[i];
    return dialog.controls[0];
}
} // namespace

int AnswerCharactersShown(const std::string& answer)
{
    // Each Windows-1252 byte is one character on the screen.
    return CharactersShown(MainDialogTemplate(), AnswerBox(), AnsiText::ToQt(answer));
}
