#include "ShowSplash.h"

#include "PictureReader.h"

#include <opencv2/highgui.hpp>

void ShowSplash(const std::string& path)
{
    const std::string window = "Orvalen";
    cv::Mat picture = ReadPicture(path);
    cv::namedWindow(window, cv::WINDOW_AUTOSIZE | cv::WINDOW_GUI_NORMAL);
    if (!picture.empty())
        cv::imshow(window, picture);
    // waitKey(0) would go on waiting after the window is closed, so wait in slices.
    while (cv::waitKey(50) < 0 && cv::getWindowProperty(window, cv::WND_PROP_VISIBLE) >= 1) {
    }
    cv::destroyWindow(window);
}
