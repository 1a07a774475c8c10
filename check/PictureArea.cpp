#include "PictureArea.h"

#include <DisplaySurface.h>
#include <PicturePresenter.h>

#include <QImage>

#include <opencv2/imgproc.hpp>


const cv::Size kPictureArea(353, 220);

cv::Mat AsInPictureArea(const cv::Mat& image)
{
    // A display area of the picture area's size, drawn on by the game's own presenter.
    DisplaySurface area(nullptr, 0);
    area.resize(kPictureArea.width, kPictureArea.height);
    area.show();
    PicturePresenter presenter;
    presenter.CopyOf(&image);
    presenter.DrawToArea(&area);
    const QImage drawn = area.Surface().convertToFormat(QImage::Format_RGB32);
    const cv::Mat bgra(drawn.height(), drawn.width(), CV_8UC4, const_cast<uchar*>(drawn.constBits()),
                       std::size_t(drawn.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}
