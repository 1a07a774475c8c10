// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaHost.h"

#include <DisplayAreas.h>

#include <QGroupBox>
#include <QImage>
#include <QPixmap>

#include <opencv2/imgproc.hpp>

namespace
{

cv::Mat ToBgr(const QImage& image)
{
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    // Only a view of the QImage's memory, with its row stride. RGB32 pixels lie in memory as blue,
    // green, red, filler on a little-endian machine. The conversion below writes to a matrix of
    // its own, which outlives the QImage.
    const cv::Mat bgra(rgb32.height(), rgb32.width(), CV_8UC4,
                       const_cast<uchar*>(rgb32.constBits()), std::size_t(rgb32.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

} // namespace

AreaHost::AreaHost(cv::Size client, int edge) : m_dialog(std::make_unique<QWidget>())
{
    m_dialog->resize(client.width + 40, client.height + 40);
    m_area = DisplayAreas::Create(m_dialog.get(), edge);
    // The edge is added on both sides: a client 100 wide with an edge of 2 needs a widget 104
    // wide.
    m_area->setGeometry(10, 10, client.width + 2 * edge, client.height + 2 * edge);
    m_dialog->show();
}

QWidget& AreaHost::AddNestedArea(cv::Size client)
{
    auto* group = new QGroupBox(m_dialog.get());
    // Placed at the window's old height, so this must come before the resize that makes room for
    // it.
    group->setGeometry(0, m_dialog->height(), client.width + 20, client.height + 20);
    m_dialog->resize(m_dialog->width(), m_dialog->height() + client.height + 20);
    QWidget* area = DisplayAreas::Create(group, 1);
    area->setGeometry(5, 5, client.width + 2, client.height + 2);
    // Qt doesn't show children added to a visible window until they are told to show.
    group->show();
    area->show();
    return *area;
}

cv::Mat SurfacePixels(QWidget& area)
{
    return ToBgr(DisplayAreas::Pixels(&area));
}

cv::Mat GrabbedClient(QWidget& area)
{
    const QRect client = DisplayAreas::ClientRect(&area);
    // QRect::right() and bottom() name the last pixel inside, while OpenCV ranges end one past it.
    return ToBgr(area.grab().toImage()).colRange(client.left(), client.right() + 1)
        .rowRange(client.top(), client.bottom() + 1)
        .clone();
}

bool AllPixels(const cv::Mat& image, const cv::Vec3b& colour)
{
    for (auto pixel = image.begin<cv::Vec3b>(); pixel != image.end<cv::Vec3b>(); ++pixel)
        if (*pixel != colour)
            return false;
    // An empty image fails, so a missing picture can't pass as one colour.
    return !image.empty();
}

cv::Vec3b Bgr(const QColor& colour)
{
    return cv::Vec3b(uchar(colour.blue()), uchar(colour.green()), uchar(colour.red()));
}
