#include "PictureArea.h"

#include <PicturePresenter.h>
#include <Stretch.h>

#include <cstring>

const cv::Size kPictureArea(353, 220);

cv::Mat AsInPictureArea(const cv::Mat& image, cv::Size size)
{
    cv::Mat area(size, CV_8UC3);
    const BgrPixels source{image.data, std::ptrdiff_t(image.step), image.cols, image.rows};
    const StretchWindow whole{0, area.cols, 0, area.rows};
    const StretchRowSink sink = [&area](int y, const std::uint8_t* row) {
        std::memcpy(area.ptr(y), row, std::size_t(area.cols) * 3);
    };
    // The same arithmetic, and the same choice of mode, as the presenter's drawing.
    if (PicturePresenter::Averages(image.size(), size))
        StretchAveraging(source, area.cols, area.rows, whole, sink);
    else
        StretchNearest(source, area.cols, area.rows, whole, sink);
    return area;
}
