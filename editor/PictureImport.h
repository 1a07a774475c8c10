#pragma once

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
};

/// Checks a file with the game's picture gate, reading only its header.
PictureOffer OfferPicture(const std::string& source);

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
/// letters, digits and dashes, made unique in the folder. A resized copy is decoded by
/// the game's own reader, so only a picture the game can show is resized.
ImportedPicture ImportPicture(const std::string& source, const std::string& configFolder,
                              std::optional<cv::Size> resize);

/// The file name a source gets in the folder (for the tests and the window's messages).
std::string ImportName(const std::string& source, const std::string& configFolder, bool resized);
