// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <string>

// Camera originals for the benchmarks, made once in the temporary folder and kept for the
// next run: a bundled photo enlarged with a camera's grain and fine detail, or octaves of
// fractal noise, as JPEGs of quality 92.

/// The camera sizes the benchmarks measure: 12, 24 and 50 megapixels.
cv::Size CameraSize(int which);
/// A photo (`noise` false) or fractal noise of that size; `seed` makes another one.
const std::string& CameraPicture(bool noise, cv::Size size, int seed = 0);
/// A quiz folder (its Config folder inside) of ten such pictures, photos and noise in
/// turn, with the bundled quiz's other files.
std::string CameraQuiz(cv::Size size);
