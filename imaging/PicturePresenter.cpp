// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturePresenter.h"

#include "PictureGate.h"
#include "PictureReader.h"
#include "PreparedPicture.h"

#include <gdi.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>

namespace
{

// Keeps one picture as 24-bit rows and hands them to GDI, one to one or stretched. Load reads a
// file and passes it to CopyOf, which turns away what Copyable refuses, such as an empty, 16-bit
// or four-channel image, and otherwise fills m_copy for DrawToArea. PlacementOf reads the client
// rectangle and leaves the arithmetic to PlacementIn. DrawFitted bypasses the copy: its caller
// brings pixels already at their final size. BitmapOf gives GDI no row length, so both ways of
// drawing depend on rows padded to 32-bit words.
bool Copyable(const cv::Mat& image)
{
    return !image.empty() && image.dims == 2 && image.depth() == CV_8U &&
           (image.channels() == 1 || image.channels() == 3) && PicturePresenter::Drawable(image.size());
}

// A top-down 24-bit bitmap: the rows run from the top as in the copy.
BITMAPINFO BitmapOf(cv::Size copy)
{
    // GDI works the row length out from width and bit count: 5 pixels are 15 bytes, padded to 16.
    // The fields left at 0 are valid for BI_RGB.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = copy.width;
    info.bmiHeader.biHeight = -copy.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace

void PicturePresenter::CopyOf(const cv::Mat* image)
{
    if (image == nullptr || !Copyable(*image))
        return;
    // With size and type already matching, the two calls below write into m_copy's present memory.
    // Otherwise they would allocate anew, with unpadded rows.
    if (m_copy.size() != image->size())
        Reserve(image->size());
    if (image->channels() == 1)
        cv::cvtColor(*image, m_copy, cv::COLOR_GRAY2BGR);
    else
        image->copyTo(m_copy);
}

bool PicturePresenter::Load(const std::string& path)
{
    const cv::Mat picture = ReadPicture(path);
    if (picture.empty()) {
        // The reader decodes nothing that could never be copied; such a file still counts
        // as read, its copy refused for its size.
        return CheckPictureFile(path).verdict == PictureVerdict::TooLarge;
    }
    CopyOf(&picture);
    return true;
}

bool PicturePresenter::Drawable(cv::Size size)
{
    // Without the leading :: this would call itself.
    return ::Drawable(size);
}

AreaPlacement PicturePresenter::PlacementOf(DisplayArea area, cv::Size picture)
{
    RECT client{};
    GetClientRect(area, &client);
    return PlacementIn(client, picture);
}

AreaPlacement PicturePresenter::PlacementIn(const RECT& client, cv::Size picture)
{
    // The edges may come swapped: left 300 and right 0 give a width of 300 starting at x 0.
    AreaPlacement placement =
        PlaceInArea(std::abs(client.right - client.left), std::abs(client.bottom - client.top), picture.width,
                    picture.height);
    placement.x = std::min(client.left, client.right);
    placement.y = std::min(client.top, client.bottom);
    return placement;
}

void PicturePresenter::DrawToArea(DisplayArea area) const
{
    HDC dc = GetDC(area);
    InvalidateRect(area, nullptr, TRUE);
    if (m_copy.empty()) {
        ReleaseDC(area, dc);
        return;
    }
    const AreaPlacement at = PlacementOf(area, m_copy.size());
    const BITMAPINFO info = BitmapOf(m_copy.size());
    if (at.fit == AreaPlacement::Fit::Unscaled) {
        SetDIBitsToDevice(dc, at.x, at.y, DWORD(at.width), DWORD(at.height), 0, 0, 0, UINT(m_copy.rows),
                          m_copy.data, &info, DIB_RGB_COLORS);
    } else {
        // StretchDIBits takes its mode from the device context, so it is set first.
        SetStretchBltMode(dc, at.fit == AreaPlacement::Fit::Averaged ? HALFTONE : COLORONCOLOR);
        StretchDIBits(dc, at.x, at.y, at.width, at.height, 0, 0, m_copy.cols, m_copy.rows, m_copy.data, &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }
    ReleaseDC(area, dc);
}

void PicturePresenter::DrawFitted(DisplayArea area, const AreaPlacement& placement, const cv::Mat& fitted)
{
    HDC dc = GetDC(area);
    InvalidateRect(area, nullptr, TRUE);
    if (!fitted.empty()) {
        // An unpadded row, 15 bytes instead of 16 at width 5, would be drawn skewed.
        CV_Assert(fitted.type() == CV_8UC3 && fitted.cols == placement.width &&
                  fitted.rows == placement.height &&
                  fitted.step[0] == std::size_t((fitted.cols * 3 + 3) & ~3));
        const BITMAPINFO info = BitmapOf(fitted.size());
        SetDIBitsToDevice(dc, placement.x, placement.y, DWORD(placement.width), DWORD(placement.height), 0, 0,
                          0, UINT(fitted.rows), fitted.data, &info, DIB_RGB_COLORS);
    }
    ReleaseDC(area, dc);
}

void PicturePresenter::Reserve(cv::Size size)
{
    const int rowBytes = (size.width * 3 + 3) & ~3;
    m_storage.create(size.height, rowBytes, CV_8UC1);
    // m_copy points into m_storage without owning it, so the two are replaced together.
    m_copy = cv::Mat(size, CV_8UC3, m_storage.data, std::size_t(rowBytes));
}
