// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <PictureArea.h>

#include <opencv2/core/types.hpp>

#include <optional>
#include <string>

/// What the picture gate says of a file an author wants for a question.
struct PictureOffer
{
    /// Why the game could not show it (UTF-8, Italian); empty when it can.
    std::string refusal;
    cv::Size size;
    /// The size a copy should have when the picture is far larger than the picture area.
    std::optional<cv::Size> suggested;
    /// In a format the game does not read (WebP, HEIC/HEIF, GIF): the import converts it.
    bool converted = false;
    /// Too large for the game to draw: it goes in only as the smaller copy suggested.
    bool tooLarge = false;
};

/// The most pixels a picture too large for the game may have for a smaller copy of it.
constexpr double kLargestCopied = 200e6;

/// Checks a file with the game's picture gate, or the import's own readers for the formats
/// it converts. The size is the picture's once upright, as the game turns it; a smaller
/// copy is suggested for a picture far larger than the game's picture area of this size.
PictureOffer OfferPicture(const std::string& source, cv::Size area = kPictureArea);

/// A picture put into the Config folder under a name the game finds exactly.
struct ImportedPicture
{
    /// The name for the catalogue (ASCII); empty on failure.
    std::string name;
    /// Why it failed (UTF-8, Italian).
    std::string error;
};

/// Copies the picture into the Config folder, or a copy of it resized to `resize`: the
/// file the author chose is never changed. The name is the source's, in lower-case ASCII
/// letters, digits and dashes, made unique in the folder. A resized copy, or a picture in a
/// format the game does not read, is decoded upright and written as JPEG (PNG for flat
/// graphics); the game's formats through the game's own reader. A picture of the game's
/// formats with transparency is laid on the background (blue, green, red) and written so.
/// Whatever is put in the folder has been read by the game's own decoder first: what it
/// refuses is refused.
ImportedPicture ImportPicture(const std::string& source, const std::string& configFolder,
                              std::optional<cv::Size> resize,
                              const cv::Scalar& background = cv::Scalar::all(255));

/// The file name a source gets in the folder (for the tests and the window's messages).
std::string ImportName(const std::string& source, const std::string& configFolder, bool resized);
/// The same for a copy whose name adds `suffix` to the source's and ends in `extension`.
std::string ImportName(const std::string& source, const std::string& configFolder, const std::string& suffix,
                       const std::string& extension);
