// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// Where a quiz is: the folder that holds its Config data folder.
namespace QuizPlace
{
/// The folder holds a Config data folder, found as the game finds its files.
bool Holds(const std::string& base);
/// The folder that holds the quiz named by the user: the folder itself, or, for a
/// Config folder with no Config of its own or a catalogue, named in any letter case,
/// the folder above it.
std::string BaseOf(const std::string& folder);
/// The sample quiz's Config folder: the one installed with this program, or else the
/// one of the source tree it was built from; empty when neither is there.
std::string SampleQuiz();
/// Says on standard error, in one line, which folder was looked for and where the
/// sample quiz is.
void ReportMissing(const std::string& base);
} // namespace QuizPlace
