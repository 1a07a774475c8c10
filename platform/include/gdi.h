// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The drawing calls of the Windows API that the picture presenter and the dialogs make,
// for device-independent bitmaps of 24 bits drawn onto display areas.

#include "windef.h"

struct DeviceContext;
using HDC = DeviceContext*;

// Stretch modes of SetStretchBltMode.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Raster operation: the source replaces the destination.
constexpr DWORD SRCCOPY = 0x00CC0020;

// Font weights of a dialog template.
constexpr int FW_NORMAL = 400;

// The bitmap's colours are RGB values, not palette indices.
constexpr UINT DIB_RGB_COLORS = 0;
// An uncompressed bitmap.
constexpr DWORD BI_RGB = 0;

struct BITMAPINFOHEADER
{
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0; // negative: the first row is the top one
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

struct RGBQUAD
{
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

/// A drawing context onto the client area of a window, held for one drawing and given
/// back with ReleaseDC. Only display areas keep what is drawn; on other windows the
/// drawing calls draw nothing.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

/// Schedules a repaint of the window, or of rect (client coordinates) in it. With erase,
/// the display areas under the region lose their pixels, as the window's background is
/// painted over them; a display area's own repaint draws only its frame.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
/// Carries out all painting pending for the window and its children before returning.
BOOL UpdateWindow(HWND window);
/// 0, 0 and the size of the window's client area (inside a display area's edge). A
/// display area measures it, as its drawing calls do, in the screen's device pixels.
BOOL GetClientRect(HWND window, RECT* rect);

/// Copies a rectangle of a 24-bit bitmap unscaled to xDest, yDest. The bits hold the
/// scan lines startScan to startScan + lines - 1; returns the number of scan lines set,
/// 0 when nothing could be drawn.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc,
                      int ySrc, UINT startScan, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT colorUse);
/// Sets how StretchDIBits reduces: HALFTONE averages the source pixels that each
/// destination pixel covers, COLORONCOLOR (and the other modes) takes one source pixel.
/// Returns the previous mode, 0 when the mode is unknown.
int SetStretchBltMode(HDC dc, int mode);
/// Stretches a rectangle of a 24-bit bitmap onto the destination rectangle; returns the
/// number of scan lines drawn, 0 when nothing could be drawn.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                  int ySrc, int srcWidth, int srcHeight, const void* bits,
                  const BITMAPINFO* info, UINT colorUse, DWORD rop);
