// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// Exit statuses of sagomario-check.
constexpr int kNoErrors = 0;
constexpr int kErrors = 1;
constexpr int kUsageError = 2;

/// Runs the command line (without the program's name): checks the folder, prints one
/// line per problem on out, draws the contact sheet when asked, and gives the exit
/// status. Usage errors go to err. The contact sheet needs QtGui's application object.
int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
