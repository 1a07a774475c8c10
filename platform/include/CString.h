// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

#include <string>

/// A text of Windows-1252 bytes.
class CString
{
public:
    CString() = default;
    CString(LPCTSTR text) : m_text(text != nullptr ? text : "") {}

    /// The string resource id of the module; empty text, and FALSE, when there is none.
    BOOL LoadString(UINT id);
    bool IsEmpty() const { return m_text.empty(); }
    int GetLength() const { return int(m_text.size()); }
    operator LPCTSTR() const { return m_text.c_str(); }

private:
    std::string m_text;
};
