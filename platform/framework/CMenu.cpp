// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CMenu.h"

#include "winuser.h"

#include <QMenu>

#include <memory>
#include <unordered_map>

// Gives each menu handle one CMenu, made on first request and owned by a map until Qt destroys the
// menu; the pointer is invalid after that. Adding items passes to the global functions.
CMenu* CMenu::FromHandle(HMENU menu)
{
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> wrappers;
    if (menu == nullptr)
        return nullptr;
    auto& wrapper = wrappers[menu];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = menu;
        // Otherwise a later menu at the same address would get the old wrapper.
        QObject::connect(menu, &QObject::destroyed, [menu] { wrappers.erase(menu); });
    }
    return wrapper.get();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    return ::AppendMenu(m_hMenu, flags, id, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    return ::InsertMenu(m_hMenu, position, flags, id, text);
}
