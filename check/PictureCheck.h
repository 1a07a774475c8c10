// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OutlineStudy.h"

#include <optional>
#include <string>

class Findings;

/// A question's picture as the catalogue names it and the game looks it up.
struct QuestionPicture
{
    int question = 0;         ///< from 0
    std::string name;         ///< Windows-1252, as the catalogue line reads
    std::string catalogueFile;
};

/// Looks the picture up, reads it as the game reads it and studies its outline in a
/// picture area of the given size. Gives the study when the game can show the picture,
/// nothing otherwise.
std::optional<OutlineStudy> CheckQuestionPicture(const std::string& base, const QuestionPicture& picture,
                                                 cv::Size area, Findings& findings);
