// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CString.h"

#include "ResourceScript.h"

BOOL CString::LoadString(UINT id)
{
    const char* text = ModuleResources::FindString(id);
    m_text = text != nullptr ? text : "";
    return text != nullptr;
}
