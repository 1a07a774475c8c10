// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

#include <QString>

#include <functional>

struct DialogControl;

/// The text messages (WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT) as every control
/// answers them, from its own text in Qt's terms and in Windows-1252 bytes outside.
namespace ControlText
{
/// Answers a text message through get and set; false for any other message.
bool Answer(UINT message, WPARAM wParam, LPARAM lParam, const std::function<QString()>& get,
            const std::function<void(const QString&)>& set, LRESULT* result);
/// The template's text of the control; empty for an icon's resource number.
QString Of(const DialogControl& control);
} // namespace ControlText
