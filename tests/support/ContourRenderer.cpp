// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContourRenderer.h"

#include "PictureReader.h"

#include <opencv2/imgproc.hpp>

bool ContourRenderer::LoadPicture(const std::string& path)
{
    // The old pair goes first, so that a file that can't be read leaves nothing behind.
    Release();
    cv::Mat picture = ReadPicture(path);
    if (picture.empty())
        return false;
    m_picture = picture;
    m_canvas.create(m_picture.size(), CV_8UC3);
    return true;
}

void ContourRenderer::Render(int threshold)
{
    if (m_picture.empty())
        return;
    cv::Mat grey;
    cv::cvtColor(m_picture, grey, cv::COLOR_BGR2GRAY);
    cv::Mat mask;
    const float low = static_cast<float>(threshold);
    cv::Canny(grey, mask, low, 3.0 * low, 3, false);
    m_canvas.setTo(0);
    m_picture.copyTo(m_canvas, mask);
}

const cv::Mat* ContourRenderer::Picture() const
{
    return m_picture.empty() ? nullptr : &m_picture;
}

const cv::Mat* ContourRenderer::Canvas() const
{
    return m_canvas.empty() ? nullptr : &m_canvas;
}

void ContourRenderer::Release()
{
    m_picture.release();
    m_canvas.release();
}
