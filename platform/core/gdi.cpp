#include "gdi.h"

#include "DeviceContext.h"
#include "DisplaySurface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Wider bitmaps could overflow the 32-bit sums of a halftone row.
constexpr int kMaxStretchSide = 1 << 24;

// The pixel rows of a 24-bit bitmap as a drawing call hands them over.
struct Dib
{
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
        const int scan = topDown ? y : height - 1 - y;
        if (scan < firstScan || scan >= firstScan + scans)
            return nullptr;
        return bits + static_cast<std::size_t>(scan - firstScan) * stride;
    }

    // The top row of a source rectangle: a bottom-up bitmap counts ySrc from its bottom.
    std::int64_t TopOf(std::int64_t ySrc, std::int64_t rows) const
    {
        return topDown ? ySrc : height - ySrc - rows;
    }
};

std::optional<Dib> ReadDib(const BITMAPINFO* info, const void* bits, UINT colorUse)
{
    if (info == nullptr || bits == nullptr || colorUse != DIB_RGB_COLORS)
        return std::nullopt;
    const BITMAPINFOHEADER& header = info->bmiHeader;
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
    dib.scans = dib.height;
    return dib;
}

bool Drawable(HDC dc)
{
    return dc != nullptr && dc->target != nullptr && !dc->target->isNull() &&
           (dc->target->format() == QImage::Format_RGB32 ||
            dc->target->format() == QImage::Format_ARGB32);
}

void Present(HDC dc)
{
    if (auto* surface = qobject_cast<DisplaySurface*>(dc->window))
        surface->Present();
}

QRgb* TargetRow(HDC dc, int y)
{
    return reinterpret_cast<QRgb*>(dc->target->scanLine(y));
}

QRgb FromBgr(const BYTE* pixel)
{
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// One overlap of a source pixel and a destination pixel along one axis, measured in
// units of 1/(source length × destination length), so that every weight is an integer
// and the weights of each destination pixel add up to the source length.
struct Span
{
    int source;
    int destination;
    std::uint32_t weight;
    bool closesDestination;
};

std::vector<Span> Spans(int sourceLength, int destinationLength)
{
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(sourceLength) + destinationLength);
    std::int64_t position = 0;
    for (int s = 0, d = 0; s < sourceLength && d < destinationLength;) {
        const std::int64_t sourceEnd = std::int64_t(s + 1) * destinationLength;
        const std::int64_t destinationEnd = std::int64_t(d + 1) * sourceLength;
        const std::int64_t end = std::min(sourceEnd, destinationEnd);
        spans.push_back({s, d, static_cast<std::uint32_t>(end - position), end == destinationEnd});
        position = end;
        s += end == sourceEnd;
        d += end == destinationEnd;
    }
    return spans;
}

struct Placement
{
    int xDest, yDest, destWidth, destHeight;
    int xSrc, top, srcWidth, srcHeight;
};

// Adds one source row, reduced to the destination's width, into sums.
void SumRow(const BYTE* row, const std::vector<Span>& columns, std::uint32_t* sums,
            int destWidth)
{
    std::fill(sums, sums + 3 * destWidth, 0u);
    for (const Span& span : columns) {
        const BYTE* pixel = row + 3 * span.source;
        std::uint32_t* sum = sums + 3 * span.destination;
        sum[0] += span.weight * pixel[0];
        sum[1] += span.weight * pixel[1];
        sum[2] += span.weight * pixel[2];
    }
}

void WriteMeans(HDC dc, const Placement& at, int y, const std::uint64_t* sums)
{
    const int targetY = at.yDest + y;
    if (targetY < 0 || targetY >= dc->target->height())
        return;
    const std::uint64_t total = std::uint64_t(at.srcWidth) * std::uint64_t(at.srcHeight);
    QRgb* out = TargetRow(dc, targetY);
    const int first = std::max(0, -at.xDest);
    const int last = std::min(at.destWidth, dc->target->width() - at.xDest);
    for (int x = first; x < last; ++x) {
        const std::uint64_t* sum = sums + 3 * x;
        out[at.xDest + x] = qRgb(int((sum[2] + total / 2) / total),
                                 int((sum[1] + total / 2) / total),
                                 int((sum[0] + total / 2) / total));
    }
}

// Each destination pixel becomes the mean of the source pixels it covers, weighted by
// how much of each it covers; one pass over the source, one row of sums each way.
void StretchAveraging(HDC dc, const Dib& dib, const Placement& at)
{
    const std::vector<Span> columns = Spans(at.srcWidth, at.destWidth);
    const std::vector<Span> rows = Spans(at.srcHeight, at.destHeight);
    std::vector<std::uint32_t> rowSums(3 * std::size_t(at.destWidth));
    std::vector<std::uint64_t> sums(3 * std::size_t(at.destWidth), 0);
    int summedRow = -1;
    for (const Span& span : rows) {
        if (span.source != summedRow) {
            const BYTE* row = dib.Row(at.top + span.source) + 3 * std::size_t(at.xSrc);
            SumRow(row, columns, rowSums.data(), at.destWidth);
            summedRow = span.source;
        }
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += std::uint64_t(span.weight) * rowSums[i];
        if (span.closesDestination) {
            WriteMeans(dc, at, span.destination, sums.data());
            std::fill(sums.begin(), sums.end(), 0);
        }
    }
}

// The source pixel whose centre lies nearest to the centre of each destination pixel.
std::vector<int> NearestSources(int sourceLength, int destinationLength)
{
    std::vector<int> sources(destinationLength);
    for (int d = 0; d < destinationLength; ++d)
        sources[d] = int((std::int64_t(2 * d + 1) * sourceLength) / (2 * std::int64_t(destinationLength)));
    return sources;
}

void StretchNearest(HDC dc, const Dib& dib, const Placement& at)
{
    const std::vector<int> columns = NearestSources(at.srcWidth, at.destWidth);
    const std::vector<int> rows = NearestSources(at.srcHeight, at.destHeight);
    const int firstX = std::max(0, -at.xDest);
    const int lastX = std::min(at.destWidth, dc->target->width() - at.xDest);
    const int firstY = std::max(0, -at.yDest);
    const int lastY = std::min(at.destHeight, dc->target->height() - at.yDest);
    for (int y = firstY; y < lastY; ++y) {
        const BYTE* row = dib.Row(at.top + rows[y]) + 3 * std::size_t(at.xSrc);
        QRgb* out = TargetRow(dc, at.yDest + y);
        for (int x = firstX; x < lastX; ++x)
            out[at.xDest + x] = FromBgr(row + 3 * columns[x]);
    }
}

bool InsideBitmap(const Dib& dib, std::int64_t x, std::int64_t top, std::int64_t width,
                  std::int64_t height)
{
    return x >= 0 && top >= 0 && width > 0 && height > 0 && width <= dib.width - x &&
           height <= dib.height - top;
}

} // namespace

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
    const QRect region = rect != nullptr
        ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
        : window->rect();
    if (auto* surface = qobject_cast<DisplaySurface*>(window)) {
        // Client coordinates start inside the edge.
        if (rect != nullptr)
            surface->update(region.translated(surface->Edge(), surface->Edge()));
        else
            surface->update();
        return TRUE;
    }
    if (erase) {
        // The window does not clip its children: its background covers the areas too.
        for (DisplaySurface* surface : window->findChildren<DisplaySurface*>()) {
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
    if (auto* surface = qobject_cast<DisplaySurface*>(window))
        size = surface->ClientRect().size();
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
    dib->scans = int(std::min<UINT>(lines, INT32_MAX - dib->firstScan));
    const int columns = int(std::min<DWORD>(width, INT32_MAX));
    const int rows = int(std::min<DWORD>(height, INT32_MAX));
    if (!InsideBitmap(*dib, xSrc, dib->TopOf(ySrc, rows), columns, rows))
        return 0;
    const int top = int(dib->TopOf(ySrc, rows));
    QImage& target = *dc->target;
    const int firstX = std::max(0, -xDest);
    const int lastX = int(std::min<std::int64_t>(columns, std::int64_t(target.width()) - xDest));
    for (int y = std::max(0, -yDest); y < rows && std::int64_t(yDest) + y < target.height(); ++y) {
        const BYTE* row = dib->Row(top + y);
        if (row == nullptr)
            continue;
        QRgb* out = TargetRow(dc, yDest + y);
        for (int x = firstX; x < lastX; ++x)
            out[xDest + x] = FromBgr(row + 3 * std::size_t(xSrc + x));
    }
    Present(dc);
    return int(dib->scans);
}

int SetStretchBltMode(HDC dc, int mode)
{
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
    if (!dib || !Drawable(dc) || rop != SRCCOPY || destWidth <= 0 || destHeight <= 0 ||
        destWidth > kMaxStretchSide || srcWidth > kMaxStretchSide)
        return 0;
    if (!InsideBitmap(*dib, xSrc, dib->TopOf(ySrc, srcHeight), srcWidth, srcHeight))
        return 0;
    const int top = int(dib->TopOf(ySrc, srcHeight));
    const Placement at{xDest, yDest, destWidth, destHeight, xSrc, top, srcWidth, srcHeight};
    if (dc->stretchMode == HALFTONE)
        StretchAveraging(dc, *dib, at);
    else
        StretchNearest(dc, *dib, at);
    Present(dc);
    return srcHeight;
}
