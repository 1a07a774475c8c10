// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ImportFormats.h"
#include "PictureImport.h"

#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>

/// How a copy is given the picture area's shape, so that the game, which stretches every
/// picture to fill its area, shows it unsquashed.
enum class Shaping
{
    Bands, ///< the whole picture, with bands of a colour of its edge on two sides
    Crop, ///< the part of the picture the area's shape holds, at a place the author moves
};

struct ShapeChoice
{
    Shaping shaping = Shaping::Bands;
    /// Where the crop stands along the side it shortens: 0 at the top or left, 1 at the
    /// bottom or right.
    double place = 0.5;
};

/// Whether the picture's shape differs from the area's by more than a tenth, so that the
/// game's stretch visibly squashes or widens it.
bool NeedsShaping(cv::Size picture, cv::Size area);

/// The picture given the area's shape at its own scale: bands added or a part cut, never
/// stretched. The bands take the average colour of the edges they lie against.
cv::Mat ShapeToArea(const cv::Mat& picture, cv::Size area, const ShapeChoice& choice);

/// The average colour of the picture's two edges that bands are laid against: the left and
/// right columns for bands at the sides, the top and bottom rows for bands above and below.
cv::Scalar EdgeColour(const cv::Mat& picture, bool bandsAtTheSides);

/// Reads the picture as the import does, laid on the background where transparent; for
/// a picture the game cannot draw for its size, with a reader of its own within
/// kLargestCopied pixels.
ImportSource ReadForShaping(const std::string& source, const cv::Scalar& background);

/// Puts a copy into the Config folder shaped as chosen (none: kept as it is, only made
/// smaller), reduced to the size that suits the area when it is far larger; the file the
/// author chose is never changed. Named after the source, with "-bande", "-ritaglio" or
/// "-ridotta".
ImportedPicture ImportShaped(const std::string& source, const std::string& configFolder, cv::Size area,
                             std::optional<ShapeChoice> choice, const cv::Scalar& background);
