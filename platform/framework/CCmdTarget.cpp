// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CCmdTarget.h"

#include "commctrl.h"
#include "winuser.h"

namespace
{
// Finds the handler for a message and runs it. OnWndMsg asks the object for the map of its actual
// class, FindEntry walks from that map through the base maps, and Matches tests each entry. The
// first match wins, so a derived class's entry hides its base's entry for the same message.
// Commands must also agree in code and identifier: ON_COMMAND stores code 0, so wParam 0x00010002
// (code 1, id 2) misses the entry for id 2.
bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (entry.nMessage != message)
        return false;
    if (message == WM_COMMAND)
        return entry.nCode == HIWORD(wParam) && entry.nID == LOWORD(wParam);
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header != nullptr && entry.nCode == header->code && entry.nID == UINT(header->idFrom);
    }
    return true;
}

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, WPARAM wParam,
                                  LPARAM lParam)
{
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // A null pfn ends the table, so no real entry may lack a handler.
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (Matches(*entry, message, wParam, lParam))
                return entry;
        }
    }
    return nullptr;
}
} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    // The null base function makes this the last map of each walk.
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, wParam, lParam);
    if (entry == nullptr)
        return false;
    const LRESULT value = entry->pfn(this, wParam, lParam);
    if (result != nullptr)
        *result = value;
    return true;
}
