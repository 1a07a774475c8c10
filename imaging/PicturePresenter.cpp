#include "PicturePresenter.h"

#include "PictureReader.h"

#include <gdi.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

bool Copyable(const cv::Mat& image)
{
    return !image.empty() && image.dims == 2 && image.depth() == CV_8U &&
           (image.channels() == 1 || image.channels() == 3) &&
           image.cols < PicturePresenter::kMaxSide && image.rows < PicturePresenter::kMaxSide;
}

// A top-down 24-bit bitmap: the rows run from the top as in the copy.
BITMAPINFO BitmapOf(const cv::Mat& copy)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = copy.cols;
    info.bmiHeader.biHeight = -copy.rows;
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
    if (picture.empty())
        return false;
    CopyOf(&picture);
    return true;
}

void PicturePresenter::DrawToArea(DisplayArea area) const
{
    HDC dc = GetDC(area);
    InvalidateRect(area, nullptr, TRUE);
    RECT client;
    GetClientRect(area, &client);
    const int x = std::min(client.left, client.right);
    const int y = std::min(client.top, client.bottom);
    const int width = std::abs(client.right - client.left);
    const int height = std::abs(client.bottom - client.top);
    if (m_copy.empty()) {
        ReleaseDC(area, dc);
        return;
    }
    const BITMAPINFO info = BitmapOf(m_copy);
    if (m_copy.cols == width && m_copy.rows == height) {
        SetDIBitsToDevice(dc, x, y, DWORD(width), DWORD(height), 0, 0, 0, UINT(m_copy.rows),
                          m_copy.data, &info, DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, Averages(m_copy.size(), cv::Size(width, height)) ? HALFTONE : COLORONCOLOR);
        StretchDIBits(dc, x, y, width, height, 0, 0, m_copy.cols, m_copy.rows, m_copy.data,
                      &info, DIB_RGB_COLORS, SRCCOPY);
    }
    ReleaseDC(area, dc);
}

void PicturePresenter::Reserve(cv::Size size)
{
    const int rowBytes = (size.width * 3 + 3) & ~3;
    m_storage.create(size.height, rowBytes, CV_8UC1);
    m_copy = cv::Mat(size, CV_8UC3, m_storage.data, std::size_t(rowBytes));
}
