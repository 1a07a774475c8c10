// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <string>

class QuizFolder;
class TempFolder;

/// The outline of a picture at a help threshold, worked out step by step with OpenCV:
/// the picture's own colours where Canny marks an edge at (threshold, 3 × threshold),
/// black elsewhere.
cv::Mat ExpectedOutline(const cv::Mat& picture, int threshold);

/// True when two images have the same size, type and every pixel equal.
bool SamePixels(const cv::Mat& a, const cv::Mat& b);

/// Writes a picture in the format its extension names; returns its path.
std::string WritePicture(const TempFolder& folder, const std::string& name, const cv::Mat& picture);
/// Writes a picture into the quiz's Config folder in the format its extension names.
void WritePicture(const QuizFolder& quiz, const std::string& name, const cv::Mat& picture);
/// Writes a picture into the quiz's Config folder as PNG whatever its name says, as the
/// reader goes by the content: every pixel stays as it was.
void WritePng(const QuizFolder& quiz, const std::string& name, const cv::Mat& picture);

/// A dull photo: soft shapes in a narrow band of greys, which the game shows black at 300
/// and outlines lower down.
cv::Mat DullPhoto(cv::Size size);
