// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class Findings;

/// The data folder's other files: the intro, result pictures, sounds and instructions.
void CheckOtherFiles(const std::string& base, Findings& findings);
