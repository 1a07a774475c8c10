// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowSplash.h"

#include "PictureReader.h"

#include <Accessibility.h>
#include <winuser.h>

#include <opencv2/highgui.hpp>

namespace
{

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
    // The picture's own words are only pixels; a screen reader says these.
    SetTopLevelAccessibleText(window.c_str(), "Sagomario, il quiz delle sagome", "Premi un tasto per iniziare");
    // The window manager placed the window while it was still empty and small; grown to
    // the picture it would hang off to the lower right, so it is centred now, before the
    // wait lets it be drawn.
    cv::moveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - picture.cols) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - picture.rows) / 2);
    // waitKey(0) goes on waiting after the window has been closed, so wait in slices.
    while (cv::waitKey(50) < 0 && cv::getWindowProperty(window, cv::WND_PROP_VISIBLE) >= 1) {
    }
    cv::destroyWindow(window);
}
