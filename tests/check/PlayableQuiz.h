// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuizFolder.h"

#include <opencv2/core/mat.hpp>

#include <string>
#include <vector>

/// A small quiz that plays without a fault: ten questions on pictures with strong and
/// faint edges, the intro, the result pictures, the sounds and the instructions. Tests
/// break one thing in it.
class PlayableQuiz : public QuizFolder
{
public:
    PlayableQuiz();

    /// The catalogue's lines (Windows-1252), written with CR LF after each by WriteCatalogue.
    std::vector<std::string> lines;
    using QuizFolder::WriteCatalogue;
    void WriteCatalogue() const { WriteCatalogue(lines); }
};

/// A bright frame, whose edges show from 300 on, over a faint texture, which shows only
/// near 0; each seed gives another texture.
cv::Mat QuizPicture(cv::Size size, int seed);
/// A picture whose only edge is a grey step of the given contrast, over a faint texture.
cv::Mat StepPicture(cv::Size size, int contrast);
/// The highest threshold at which cv::Canny marks any pixel of the picture; -1 for none.
int FirstEdgeThreshold(const cv::Mat& picture);
