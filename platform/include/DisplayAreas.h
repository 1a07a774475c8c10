// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Display areas made without a dialog template, and what they hold: for the tests and
// the benchmark of the code that draws onto display areas through the drawing calls.

#include "windef.h"

class QImage;
class QRect;

namespace DisplayAreas
{
/// A display area as a child of parent, with a sunken 3-D edge of edge pixels (2 as a
/// client edge gives, 1 as a static edge, 0 for none); its geometry includes the edge.
HWND Create(HWND parent, int edge);
/// The client-area pixels as drawn, without the frame that the area's repaint puts
/// over them; a null image for a window that is no display area.
QImage Pixels(HWND area);
/// The client area in the area's own coordinates, inside its edge.
QRect ClientRect(HWND area);
/// Paints the dialog's background colour over all the area's pixels, as the dialog's
/// erased background does.
void Blank(HWND area);
} // namespace DisplayAreas
