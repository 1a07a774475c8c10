// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The shell's folder chooser: SHBrowseForFolder shows it and gives the chosen folder as
// an item, which SHGetPathFromIDListEx turns into its path and ILFree releases.

#include "windef.h"

/// An item of the shell's namespace; here a folder or a file of the file system.
struct ITEMIDLIST;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

/// Only folders of the file system may be chosen.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
/// Files are shown and may be chosen too.
constexpr UINT BIF_BROWSEINCLUDEFILES = 0x4000;

struct BROWSEINFO
{
    HWND hwndOwner = nullptr;
    /// Receives the chosen folder's own name, MAX_PATH characters at most; may be nullptr.
    LPTSTR pszDisplayName = nullptr;
    /// The text above the folders, Windows-1252.
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
};

/// Shows the chooser at the user's home folder, modal, until the user picks a folder or
/// cancels; nullptr when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* info);
/// The item's path as the file system spells it, terminated; FALSE, and an empty path,
/// when it does not fit into length characters.
BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE item, LPTSTR path, DWORD length, int flags);
void ILFree(PIDLIST_ABSOLUTE item);
