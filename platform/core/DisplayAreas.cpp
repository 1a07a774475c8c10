// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayAreas.h"

#include "DisplaySurface.h"

#include <QImage>
#include <QRect>

namespace DisplayAreas
{
// Reaches display areas by window handle, so that callers need not know the widget's class. The
// functions that take an area check its type first: a null handle or another kind of window gives
// a null image or rectangle, or is left alone.
HWND Create(HWND parent, int edge)
{
    return new DisplaySurface(parent, edge);
}

QImage Pixels(HWND area)
{
    const auto* surface = qobject_cast<const DisplaySurface*>(area);
    return surface != nullptr ? surface->Surface() : QImage();
}

QRect ClientRect(HWND area)
{
    const auto* surface = qobject_cast<const DisplaySurface*>(area);
    return surface != nullptr ? surface->ClientRect() : QRect();
}

void Blank(HWND area)
{
    if (auto* surface = qobject_cast<DisplaySurface*>(area))
        surface->Blank();
}
} // namespace DisplayAreas
