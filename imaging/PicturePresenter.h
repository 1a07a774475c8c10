// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"
#include "PictureLimits.h"
#include "windef.h"

#include <opencv2/core/mat.hpp>

#include <string>

/// One of the dialog's two black-frame areas that pictures are drawn onto.
using DisplayArea = HWND;

/// Holds a display copy of one image and draws it, stretched to fill, onto a display
/// area. Drawing is immediate and not retained: a repaint of the dialog erases it.
class PicturePresenter
{
public:
    /// Pictures this wide or high, or wider, are never copied.
    static constexpr int kMaxSide = ::kMaxSide;

    /// Copies the image (nullptr: no change); an image over the size limit is refused
    /// and the presenter keeps what it held.
    void CopyOf(const cv::Mat* image);
    /// Reads a picture file and copies it; false, with no change, when it cannot be read.
    bool Load(const std::string& path);
    /// Draws the copy over the whole client area of the display area; draws nothing
    /// while empty, but the area's repaint is requested all the same.
    void DrawToArea(DisplayArea area) const;
    bool IsEmpty() const { return m_copy.empty(); }
    /// Whether an image of this size is averaged (HALFTONE) onto an area of that size
    /// rather than stretched from single pixels: only a reduction in width is.
    static bool Averages(cv::Size image, cv::Size area) { return AveragesInto(image.width, area.width); }

    /// Whether an image of this size may be copied and drawn at all.
    static bool Drawable(cv::Size size);
    /// Where DrawToArea puts a picture of this size, and how it fits it in.
    static AreaPlacement PlacementOf(DisplayArea area, cv::Size picture);
    /// The same for an area of this client rectangle, read before on the area's thread.
    static AreaPlacement PlacementIn(const RECT& client, cv::Size picture);
    /// Draws pixels already fitted to the placement, 8-bit blue-green-red, each row padded
    /// to whole 32-bit words; an empty image draws nothing. The area's repaint is
    /// requested as DrawToArea requests it.
    static void DrawFitted(DisplayArea area, const AreaPlacement& placement, const cv::Mat& fitted);

private:
    void Reserve(cv::Size size);

    // The copy's pixels, each row padded to whole 32-bit words as a bitmap's rows are,
    // so that they reach the device without being copied again.
    cv::Mat m_storage;
    cv::Mat m_copy;
};
