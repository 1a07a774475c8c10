// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>
#include <vector>

/// A picture file an author brings, as the import reads it.
struct ImportSource
{
    /// 8-bit blue-green-red, upright as the game or a phone shows it; empty on failure.
    cv::Mat picture;
    /// Why it could not be read (UTF-8, Italian).
    std::string error;
};

/// Reads any format an author is likely to have: the game's own through the game's
/// reader and gate, WebP, HEIC/HEIF and GIF (its first frame) through their libraries,
/// each within the game's limits on a picture's size.
ImportSource ReadForImport(const std::string& path);

/// The size a file's picture has once upright, read from its header alone (the game's
/// formats turned as the game turns them); nothing when the header gives none or the
/// file is not a picture the import reads.
std::optional<cv::Size> UprightSizeOf(const std::string& path);

/// Whether the file is in a format the import converts because the game does not read it.
bool NeedsConversion(const std::string& path);

/// The extension a converted copy takes: ".png" for flat graphics (few colours, which
/// JPEG would smear), ".jpg" for photos.
std::string ConvertedExtension(const cv::Mat& picture);

/// Writes the picture, resized to `size` when given, as the target's extension says
/// (JPEG or PNG), and reads it back as the game reads it. Empty on success; otherwise why
/// (UTF-8, Italian), with nothing left at the target.
std::string WriteConverted(const cv::Mat& picture, std::optional<cv::Size> size, const std::string& target);

/// Writes the bytes of a picture in one of the game's formats at the target, a name not
/// yet taken, once the game's own decoder has read them: the gate reads only headers, and
/// what it takes the decoder may still refuse. The picture decoded is kept for the
/// target (SharedPictures), where the preview finds it. Empty on success; otherwise why
/// (UTF-8, Italian), with nothing left at the target.
std::string WriteCheckedCopy(const std::vector<unsigned char>& bytes, const std::string& target);

/// Whether the game's reader decodes the file.
bool ReadsAsTheGameReads(const std::string& path);
