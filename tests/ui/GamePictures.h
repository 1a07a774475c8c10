// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

class QuizFolder;

/// A picture with strong edges, that show at every threshold, and faint ones, that show
/// only low down; each seed gives another.
cv::Mat QuestionPicture(cv::Size size, int seed);

/// Writes OK.JPG green, NO.JPG red, WAIT.JPG blue, each in one colour.
void WriteResultPictures(const QuizFolder& quiz);

extern const cv::Vec3b kOkColour;
extern const cv::Vec3b kNoColour;
extern const cv::Vec3b kWaitColour;
