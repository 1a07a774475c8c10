// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <StartMeasure.h>

#include <string>

/// A copy of a question's picture adjusted so that the game starts with some outline.
struct StartCopy
{
    /// The copy's name in the Config folder (ASCII); empty when none was made.
    std::string name;
    /// Why none was made (UTF-8, Italian).
    std::string error;
    /// What was done, and how the start looks before and after.
    std::string how;
    StartMeasure before;
    StartMeasure after;
};

/// Reads the picture at `source` as the import does, reduces it to the size the area suits
/// when it is far larger, chooses the mildest adjustment that shows a modest part of the
/// outline at 300 in an area of the given size, and writes the copy into the Config
/// folder beside the other pictures. The source is never changed.
StartCopy MakeStartCopy(const std::string& source, const std::string& configFolder,
                        cv::Size area = kPictureArea);
