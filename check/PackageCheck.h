// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FolderCheck.h"

#include <string>

/// Checks a quiz package as the game plays it: unpacked into a private folder, which
/// goes before this returns, and checked there. The findings name the files as the
/// archive holds them; a package the game would refuse is one error, naming why.
FolderCheck CheckPackage(const std::string& package);
