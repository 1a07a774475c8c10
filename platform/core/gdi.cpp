// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gdi.h"

#include "DeviceContext.h"
#include "DisplaySurface.h"
#include "Stretch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{

// Wider bitmaps could overflow the 32-bit sums of a halftone row.
constexpr int kMaxStretchSide = 1 << 24;

// The pixel rows of a 24-bit bitmap as a drawing call hands them over.
struct Dib
{
    // The first row in memory is scan firstScan, which need not be scan 0.
    const BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::size_t stride = 0;
    int firstScan = 0;
    int scans = 0;

    // Row y counted from the top of the picture, or nullptr when the bits don't hold it.
    const BYTE* Row(int y) const
    {
        // Scans count in memory order. In a bottom-up bitmap of height 10 the top row is scan 9;
        // with firstScan 4 and scans 3, only scans 4 to 6 are held, which are rows 5 to 3 of the
        // picture.
        const int scan = topDown ? y : height - 1 - y;
        if (scan < firstScan || scan >= firstScan + scans)
            return nullptr;
        return bits + static_cast<std::size_t>(scan - firstScan) * stride;
    }

    // The top row of a source rectangle: a bottom-up bitmap counts ySrc from its bottom.
    std::int64_t TopOf(std::int64_t ySrc, std::int64_t rows) const
    {
        // Bottom-up with height 10, ySrc 2 and 3 rows: 10 - 2 - 3 = 5, so the rectangle covers
        // rows 5 to 7 from the top. The sum is 64-bit because it runs on arguments that
        // InsideBitmap has yet to check.
        return topDown ? ySrc : height - ySrc - rows;
    }
};

std::optional<Dib> ReadDib(const BITMAPINFO* info, const void* bits, UINT colorUse)
{
    if (info == nullptr || bits == nullptr || colorUse != DIB_RGB_COLORS)
        return std::nullopt;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // INT32_MIN is refused because its absolute value does not fit an int.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biBitCount != 24 || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight == INT32_MIN)
        return std::nullopt;
    Dib dib;
    dib.bits = static_cast<const BYTE*>(bits);
    dib.width = header.biWidth;
    dib.height = std::abs(header.biHeight);
    dib.topDown = header.biHeight < 0;
    // Every row is padded to whole 32-bit words.
    dib.stride = (static_cast<std::size_t>(dib.width) * 3 + 3) & ~std::size_t(3);
    // Takes all rows as present; SetDIBitsToDevice narrows this to the band it is given.
    dib.scans = dib.height;
    return dib;
}

// Both formats hold a pixel as one 32-bit QRgb, which the cast in TargetRow relies on.
bool Drawable(HDC dc)
{
    return dc != nullptr && dc->target != nullptr && !dc->target->isNull() &&
           (dc->target->format() == QImage::Format_RGB32 ||
            dc->target->format() == QImage::Format_ARGB32);
}

// Does nothing for a context whose window is null or no DisplaySurface.
void Present(HDC dc)
{
    if (auto* surface = qobject_cast<DisplaySurface*>(dc->window))
        surface->Present();
}

QRgb* TargetRow(HDC dc, int y)
{
    return reinterpret_cast<QRgb*>(dc->target->scanLine(y));
}

// The bitmap stores blue first. qRgb sets alpha to 255, so a drawn pixel is opaque on an ARGB32
// target as well.
QRgb FromBgr(const BYTE* pixel)
{
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// Here top counts from the top of the picture for both row orders, unlike the ySrc that callers
// pass.
struct Placement
{
    int xDest, yDest, destWidth, destHeight;
    int xSrc, top, srcWidth, srcHeight;
};

// Starts at the top left source pixel. In a bottom-up bitmap the next row down lies earlier in
// memory, hence the negative step. The top row must be held by the bitmap, or Row gives nullptr.
BgrPixels SourceOf(const Dib& dib, const Placement& at)
{
    const std::ptrdiff_t step = dib.topDown ? std::ptrdiff_t(dib.stride) : -std::ptrdiff_t(dib.stride);
    return {dib.Row(at.top) + 3 * std::size_t(at.xSrc), step, at.srcWidth, at.srcHeight};
}

// The destination pixels that land on the target.
StretchWindow WindowOf(HDC dc, const Placement& at)
{
    // The bounds count from the destination's own corner, and the last is excluded. With xDest -5
    // and destWidth 20 on a target 10 wide, columns 5 to 14 are drawn.
    return {std::max(0, -at.xDest), std::min(at.destWidth, dc->target->width() - at.xDest),
            std::max(0, -at.yDest), std::min(at.destHeight, dc->target->height() - at.yDest)};
}

void Stretch(HDC dc, const Dib& dib, const Placement& at)
{
    const StretchWindow window = WindowOf(dc, at);
    if (window.firstX >= window.lastX || window.firstY >= window.lastY)
        return;
    // The row is indexed by destination column, so its first pixel belongs to column 0 even where
    // the left side is clipped.
    const StretchRowSink sink = [&](int y, const std::uint8_t* row) {
        QRgb* out = TargetRow(dc, at.yDest + y);
        for (int x = window.firstX; x < window.lastX; ++x)
            out[at.xDest + x] = FromBgr(row + 3 * std::size_t(x));
    };
    // Every mode other than HALFTONE takes the nearest pixel.
    if (dc->stretchMode == HALFTONE)
        StretchAveraging(SourceOf(dib, at), at.destWidth, at.destHeight, window, sink);
    else
        StretchNearest(SourceOf(dib, at), at.destWidth, at.destHeight, window, sink);
}

// A rectangle partly outside is refused, not clipped: in a bitmap 10 wide, x 8 with width 3 fails
// because only 2 columns are left. Empty rectangles fail too.
bool InsideBitmap(const Dib& dib, std::int64_t x, std::int64_t top, std::int64_t width,
                  std::int64_t height)
{
    return x >= 0 && top >= 0 && width > 0 && height > 0 && width <= dib.width - x &&
           height <= dib.height - top;
}

} // namespace

// The caller owns the new context and gives it back through ReleaseDC. Only a DisplaySurface
// supplies a target here.
HDC GetDC(HWND window)
{
    auto* dc = new DeviceContext;
    dc->window = window;
    if (auto* surface = qobject_cast<DisplaySurface*>(window))
        dc->target = surface->Pixels();
    return dc;
}

int ReleaseDC(HWND, HDC dc)
{
    if (dc == nullptr)
        return 0;
    delete dc;
    return 1;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    if (window == nullptr)
        return FALSE;
    // A RECT excludes its right and bottom edges, while QRect includes its second corner. Left 0
    // and right 10 must give corners 0 and 9, a width of 10.
    const QRect region = rect != nullptr
        ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
        : window->rect();
    if (auto* surface = qobject_cast<DisplaySurface*>(window)) {
        if (rect != nullptr)
            surface->UpdatePixels(region);
        else
            surface->update();
        return TRUE;
    }
    if (erase) {
        // The window does not clip its children: its background covers the areas too.
        for (DisplaySurface* surface : window->findChildren<DisplaySurface*>()) {
            // For a surface at (20, 30) with an edge of 2 this is (-22, -32), so the window's
            // point (22, 32) becomes (0, 0), the first point inside the edge.
            const QPoint origin = surface->mapFrom(window, QPoint(0, 0)) -
                                  QPoint(surface->Edge(), surface->Edge());
            surface->Blank(region.translated(origin));
        }
    }
    window->update(region);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    if (window == nullptr)
        return FALSE;
    // Only what is pending, as on Windows: a full repaint would repaint the help slider
    // too, and each of its paints draws the outline again over the full picture.
    QCoreApplication::sendPostedEvents(window->window(), QEvent::UpdateRequest);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (window == nullptr || rect == nullptr)
        return FALSE;
    QSize size = window->size();
    // A surface reports the size of its pixels, which is the area that drawing calls can reach.
    if (auto* surface = qobject_cast<DisplaySurface*>(window))
        size = surface->Pixels()->size();
    *rect = RECT{0, 0, size.width(), size.height()};
    return TRUE;
}

int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc,
                      int ySrc, UINT startScan, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT colorUse)
{
    std::optional<Dib> dib = ReadDib(info, bits, colorUse);
    if (!dib || !Drawable(dc) || lines == 0)
        return 0;
    dib->firstScan = int(std::min<UINT>(startScan, INT32_MAX));
    // Limited to what is left above firstScan, so that their sum in Row cannot overflow.
    dib->scans = int(std::min<UINT>(lines, INT32_MAX - dib->firstScan));
    const int columns = int(std::min<DWORD>(width, INT32_MAX));
    const int rows = int(std::min<DWORD>(height, INT32_MAX));
    // Checked in 64 bits first; only then is the top row known to fit the int below.
    if (!InsideBitmap(*dib, xSrc, dib->TopOf(ySrc, rows), columns, rows))
        return 0;
    const int top = int(dib->TopOf(ySrc, rows));
    QImage& target = *dc->target;
    const int firstX = std::max(0, -xDest);
    const int lastX = int(std::min<std::int64_t>(columns, std::int64_t(target.width()) - xDest));
    for (int y = std::max(0, -yDest); y < rows && std::int64_t(yDest) + y < target.height(); ++y) {
        const BYTE* row = dib->Row(top + y);
        // Rows outside the band handed over keep their old pixels, so a picture can be drawn in
        // several calls.
        if (row == nullptr)
            continue;
        QRgb* out = TargetRow(dc, yDest + y);
        for (int x = firstX; x < lastX; ++x)
            out[xDest + x] = FromBgr(row + 3 * std::size_t(xSrc + x));
    }
    Present(dc);
    // Counts the scan lines handed over, even where clipping left some undrawn.
    return int(dib->scans);
}

int SetStretchBltMode(HDC dc, int mode)
{
    // A refused mode leaves the current one in place.
    if (dc == nullptr || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    const int previous = dc->stretchMode;
    dc->stretchMode = mode;
    return previous;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc,
                  int ySrc, int srcWidth, int srcHeight, const void* bits,
                  const BITMAPINFO* info, UINT colorUse, DWORD rop)
{
    std::optional<Dib> dib = ReadDib(info, bits, colorUse);
    // Negative destination sizes, which would mirror the picture, are refused like empty ones.
    if (!dib || !Drawable(dc) || rop != SRCCOPY || destWidth <= 0 || destHeight <= 0 ||
        destWidth > kMaxStretchSide || srcWidth > kMaxStretchSide)
        return 0;
    if (!InsideBitmap(*dib, xSrc, dib->TopOf(ySrc, srcHeight), srcWidth, srcHeight))
        return 0;
    const int top = int(dib->TopOf(ySrc, srcHeight));
    const Placement at{xDest, yDest, destWidth, destHeight, xSrc, top, srcWidth, srcHeight};
    Stretch(dc, *dib, at);
    Present(dc);
    return srcHeight;
}
