// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

/// What `PROGRAM --version` prints: its name and version on the first line, then the
/// copyright and the licence.
std::string VersionText(std::string_view program);
