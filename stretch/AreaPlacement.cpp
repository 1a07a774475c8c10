// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaPlacement.h"

// Compares both sides for the unscaled case but only the widths for the other two, so a 400×300
// picture on a 400×200 area is Nearest although it shrinks; x and y keep their zero.
AreaPlacement PlaceInArea(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight)
{
    AreaPlacement placement;
    placement.width = areaWidth;
    placement.height = areaHeight;
    if (pictureWidth == areaWidth && pictureHeight == areaHeight)
        placement.fit = AreaPlacement::Fit::Unscaled;
    else
        placement.fit = AveragesInto(pictureWidth, areaWidth) ? AreaPlacement::Fit::Averaged
                                                              : AreaPlacement::Fit::Nearest;
    return placement;
}
