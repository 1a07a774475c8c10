// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

class QImage;

/// What an HDC points to: the pixels that drawing goes into and the window they belong
/// to. GetDC makes one for a window; a paint context (e.g. for a minimised dialog) can
/// be made directly over an image of its own.
struct DeviceContext
{
    /// The window whose client area the context draws on. A display area shows what was
    /// drawn as soon as a drawing call returns.
    HWND window = nullptr;
    /// The client-area pixels, QImage::Format_RGB32 or Format_ARGB32; nullptr where the
    /// window keeps no pixels of its own, and drawing then does nothing.
    QImage* target = nullptr;
    /// BLACKONWHITE, as a new context starts.
    int stretchMode = 1;
};
