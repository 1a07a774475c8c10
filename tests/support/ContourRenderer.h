// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <string>

/// Turns the question picture into its outline: the edge pixels of the picture, in
/// the picture's own colours, on black. The lower the help threshold, the more shows.
class ContourRenderer
{
public:
    /// Releases the current pair, then reads the file as 8-bit BGR. False when the
    /// file cannot be read; the renderer is then empty.
    bool LoadPicture(const std::string& path);
    /// Rewrites the canvas from the picture at a help threshold of 0 to 300;
    /// does nothing while no picture is loaded.
    void Render(int threshold);
    /// The question picture, or nullptr while none is loaded.
    const cv::Mat* Picture() const;
    /// The outline of the last Render, or nullptr while no picture is loaded.
    const cv::Mat* Canvas() const;
    void Release();

private:
    cv::Mat m_picture;
    cv::Mat m_canvas;
};
