// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GamePictures.h"
#include "Pictures.h"
#include "QuizFolder.h"
#include "SagomarioDlg.h"

#include <opencv2/core/mat.hpp>

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DisplaySurface;
class QWidget;

/// What was on screen while the game paused after a verdict.
struct PauseSnapshot
{
    std::string message;
    std::string score;
    cv::Mat picture;        ///< the picture area's client pixels on screen
    cv::Mat result;         ///< the result area's client pixels on screen
    bool textsOnScreen = false;
};

/// The real dialog, watched where the game hands it work: at every pause it notes what
/// the screen shows, and it counts the About box's openings.
class WatchedDlg : public CSagomarioDlg
{
public:
    using CSagomarioDlg::OnSysCommand;
    /// Whether the worker's results serve the slider's next steps.
    bool OutlinePrepared() const { return Outline().Prepared(); }
    /// Whether the outline waits for the work at its area's new size.
    bool OutlineMoving() const { return Outline().Moving(); }

    void Pause(int milliseconds) override;
    /// Runs at the start of every pause, as what the player does meanwhile.
    std::function<void()> duringPause;
    int aboutBoxes = 0;
    std::vector<PauseSnapshot> pauses;

protected:
    void OpenAboutBox() override { ++aboutBoxes; }
};

/// The game dialog opened on a data folder of its own, the intro dismissed.
class GameWindow
{
public:
    GameWindow();
    ~GameWindow();

    QuizFolder& Folder() { return m_folder; }
    WatchedDlg& Dialog() { return *m_dialog; }
    QWidget* Window() const { return m_dialog->GetSafeHwnd(); }
    QWidget* Item(int id) const;
    QString Text(int id) const;
    DisplaySurface* Area(int id) const;
    cv::Size PictureAreaSize() const;
    /// The area's pixels as drawn, blue-green-red.
    cv::Mat AreaPixels(int id) const;
    bool AreaIsBlank(int id) const;
    int SliderPosition();
    void Click(int id);
    /// Moves the slider with the keyboard, as the player would.
    void MoveSlider(int position);

private:
    QuizFolder m_folder{QuizFolder::WorkingDirectory};
    std::unique_ptr<WatchedDlg> m_dialog;
};

cv::Mat ToMat(const QImage& image);
/// The window's pixels as the screen shows them now, without painting anything.
QImage OnScreen(QWidget* window);
/// Every pixel of the image is that colour.
bool AllPixels(const cv::Mat& image, const cv::Vec3b& colour);
