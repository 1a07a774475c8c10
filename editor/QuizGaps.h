// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Findings.h>

#include <QStringList>

#include <string>
#include <set>
#include <vector>

struct Catalogue;

/// What the quiz lacks for a whole game, one sentence each (Italian): questions short of
/// ten, questions with no right answer chosen or no picture. Empty when it lacks nothing.
QStringList QuizGaps(const Catalogue& catalogue);

/// What the editor itself finds, beside the checker: questions with no right answer
/// chosen, and files of the Config folder under `base` that neither a question nor the
/// game uses: listed, and deleted only when the editor put them there (`leaveAtSave`,
/// names in Config), which a save takes out.
std::vector<Finding> EditorFindings(const Catalogue& catalogue, const std::string& base,
                                    const std::set<std::string>& leaveAtSave = {});
