// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

#include <cstddef>

struct DialogTemplate;

/// One image of an icon group, a PNG of size × size pixels.
struct IconImage
{
    int size;
    const unsigned char* png;
    std::size_t pngSize;
};

struct IconGroup
{
    int id;
    const IconImage* images;
    std::size_t imageCount;
};

struct StringResource
{
    UINT id;
    /// Windows-1252 bytes.
    const char* text;
};

/// The version block: numbers and the string fields of its one string table.
struct VersionResource
{
    WORD fileVersion[4];
    WORD productVersion[4];
    const char* companyName;
    const char* fileDescription;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
};

/// Everything a program keeps in its resources.
struct ResourceScript
{
    const DialogTemplate* const* dialogs;
    std::size_t dialogCount;
    const IconGroup* icons;
    std::size_t iconCount;
    const StringResource* strings;
    std::size_t stringCount;
    const VersionResource* version;
};

/// Makes a resource script part of the program's module, where the dialogs, LoadIcon
/// and LoadString find it. The program's entry point calls it before anything asks for
/// a resource: a static object doing it would be left out of a program that links the
/// script's library without naming anything in it. Registering a script again does
/// nothing.
void RegisterResourceScript(const ResourceScript& script);

/// The module's resources, looked up over every registered script; nullptr when absent.
namespace ModuleResources
{
const DialogTemplate* FindDialog(int id);
const IconGroup* FindIcon(int id);
const char* FindString(UINT id);
const VersionResource* Version();
} // namespace ModuleResources
