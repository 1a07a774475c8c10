// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResourceScript.h"

#include "DialogTemplate.h"

#include <algorithm>
#include <vector>

namespace
{
// Keeps the list of registered resource scripts and looks up dialogs, icons, strings and version
// data in them. Scripts are searched in the order they were registered and the first match wins.
// Only pointers are kept, and the results point into the scripts, so a script must outlive every
// use of them. The list is made at its first use, so static initialisers can register scripts in
// any order.
std::vector<const ResourceScript*>& Scripts()
{
    static std::vector<const ResourceScript*> scripts;
    return scripts;
}
} // namespace

void RegisterResourceScript(const ResourceScript& script)
{
    // Scripts are compared by address: registering the same object again changes nothing, while an
    // equal copy would be added.
    if (std::find(Scripts().begin(), Scripts().end(), &script) == Scripts().end())
        Scripts().push_back(&script);
}

namespace ModuleResources
{
const DialogTemplate* FindDialog(int id)
{
    for (const ResourceScript* script : Scripts()) {
        for (std::size_t i = 0; i < script->dialogCount; ++i) {
            if (script->dialogs[i]->id == id)
                return script->dialogs[i];
        }
    }
    return nullptr;
}

const IconGroup* FindIcon(int id)
{
    for (const ResourceScript* script : Scripts()) {
        for (std::size_t i = 0; i < script->iconCount; ++i) {
            if (script->icons[i].id == id)
                return &script->icons[i];
        }
    }
    return nullptr;
}

// Null means that no script has the id, which differs from an entry with empty text.
const char* FindString(UINT id)
{
    for (const ResourceScript* script : Scripts()) {
        for (std::size_t i = 0; i < script->stringCount; ++i) {
            if (script->strings[i].id == id)
                return script->strings[i].text;
        }
    }
    return nullptr;
}

const VersionResource* Version()
{
    for (const ResourceScript* script : Scripts()) {
        if (script->version != nullptr)
            return script->version;
    }
    return nullptr;
}
} // namespace ModuleResources
