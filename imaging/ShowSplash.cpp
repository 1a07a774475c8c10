#include "ShowSplash.h"

#include "PictureReader.h"

#include <opencv2/highgui.hpp>

namespace {

// An empty window of OpenCV's own would be a sliver of black under a title bar; this is
// the same nothing at a size that reads as a window.
const cv::Size kEmptySize(320, 240);

} // namespace

void ShowSplash(const std::string& path)
{
    const std::string window = "Orvalen";
    cv::Mat picture = ReadPicture(path);
    cv::namedWindow(window, cv::WINDOW_AUTOSIZE | cv::WINDOW_GUI_NORMAL);
    if (picture.empty())
        picture = cv::Mat::zeros(kEmptySize, CV_8UC3);
    cv::imshow(window, picture);
    // waitKey(0) goes on waiting after the window has been closed, so wait in slices.
    while (cv::waitKey(50) < 0 && cv::getWindowProperty(window, cv::WND_PROP_VISIBLE) >= 1) {
    }
    cv::destroyWindow(window);
}
