// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Where a picture lands in a display area, and how it is fitted to it.
struct AreaPlacement
{
    enum class Fit
    {
        Unscaled,
        Averaged,
        Nearest
    };
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Fit fit = Fit::Unscaled;

    bool operator==(const AreaPlacement& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height &&
               fit == other.fit;
    }
};

/// Whether a picture this wide is averaged (the halftone mode) onto an area that wide
/// rather than stretched from single pixels: only a reduction in width is.
constexpr bool AveragesInto(int pictureWidth, int areaWidth)
{
    return pictureWidth > areaWidth;
}

/// A picture fills the whole area at its top left corner: unscaled at the area's own
/// size, otherwise averaged or from single pixels as AveragesInto says.
AreaPlacement PlaceInArea(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
