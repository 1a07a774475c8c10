// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlText.h"

#include "AnsiText.h"
#include "DialogTemplate.h"
#include "winuser.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ControlText
{
// Answers the three text messages through a control's own getter and setter, so that a window
// procedure can try it first and go on to its other messages when it returns false. Text is
// converted to bytes before it is measured or copied, so lengths count bytes and not QChars. The
// result is written only when the function returns true.
bool Answer(UINT message, WPARAM wParam, LPARAM lParam, const std::function<QString()>& get,
            const std::function<void(const QString&)>& set, LRESULT* result)
{
    switch (message) {
    case WM_GETTEXTLENGTH:
        *result = LRESULT(AnsiText::FromQt(get()).size());
        return true;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0) {
            *result = 0;
            return true;
        }
        // At most size - 1 bytes and a terminator.
        const std::string text = AnsiText::FromQt(get());
        // The size in wParam includes the terminator: with a size of 5, "Saluti" gives 4 copied
        // bytes, "Salu", and the '\0' at index 4. A size of 0 has to be answered before this, as 0
        // - 1 would wrap round to a huge count.
        const std::size_t copied = std::min(text.size(), std::size_t(wParam - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
        *result = LRESULT(copied);
        return true;
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCTSTR>(lParam);
        set(AnsiText::ToQt(text != nullptr ? text : ""));
        *result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

QString Of(const DialogControl& control)
{
    // An icon's resource number travels in the pointer itself, so it must be told apart before
    // anything reads it as a string.
    if (control.text == nullptr || IS_INTRESOURCE(control.text))
        return QString();
    return AnsiText::ToQt(control.text);
}
} // namespace ControlText
