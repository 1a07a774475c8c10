// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <DisplayAreas.h>

#include <QWidget>

#include <opencv2/core/mat.hpp>

#include <memory>

// A shown dialog-like window with one display area of a given client size.
class AreaHost
{
public:
    explicit AreaHost(cv::Size client, int edge = 2);

    QWidget& Dialog() { return *m_dialog; }
    QWidget& Area() { return *m_area; }
    // Another area inside a group box of the same window.
    QWidget& AddNestedArea(cv::Size client);

private:
    std::unique_ptr<QWidget> m_dialog;
    QWidget* m_area;
};

// The area's pixels as drawn, as an 8-bit blue-green-red image.
cv::Mat SurfacePixels(QWidget& area);
// The client area as it looks on screen, frame included.
cv::Mat GrabbedClient(QWidget& area);
// Every pixel of the image in one colour.
bool AllPixels(const cv::Mat& image, const cv::Vec3b& colour);
// A widget's palette colour as a blue-green-red pixel.
cv::Vec3b Bgr(const QColor& colour);
