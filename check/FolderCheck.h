// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Findings.h"
#include "OutlineStudy.h"
#include "PictureArea.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// One question as the game presents it, for the contact sheet. Texts are Windows-1252.
struct QuestionRow
{
    int number = 0; ///< from 1
    std::string pictureName;
    std::array<std::string, 3> answers;
    /// The answer that the game judges right, from 0; -1 when none is.
    int rightAnswer = -1;
    /// Nothing when the game cannot show the picture.
    std::optional<OutlineStudy> outline;
};

struct FolderCheck
{
    Findings findings;
    std::vector<QuestionRow> questions;
};

/// How many pictures the check studies at once: as many as the cores this process may run
/// on (fewer than the machine has under an affinity or a container's share), and no more
/// than four, as each camera photo holds a hundred megabytes or more while it is studied.
std::size_t StudiesAtOnce();

/// Checks the data folder Config under base as one game reads it, its pictures as a
/// picture area of this size shows them. Touches nothing that another check needs: checks
/// of two folders may run at once.
FolderCheck CheckFolder(const std::string& base, cv::Size area = kPictureArea);
