// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"

#include "Splash.h"

#include "DisplaySurface.h"
#include "Trackbar.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace
{
// Drives the real game dialog for the tests and reads back what it shows. GameWindow opens the
// dialog in its own quiz folder and turns control ids into clicks, texts and pixels, while
// WatchedDlg records a snapshot each time the game pauses. Pixels come from two sources: the
// snapshots use the screen itself, and AreaPixels uses the surface an area has drawn. Both pass
// through ToMat, so comparisons are in OpenCV's blue-green-red order.
QRect ClientOnWindow(const DisplaySurface* area)
{
    // Moves the rectangle from the area's coordinates to those of its parent: a client corner at
    // (2, 2) in an area at (100, 50) becomes (102, 52). This matches the window's image for direct
    // children of the window.
    return area->ClientRect().translated(area->geometry().topLeft());
}

std::string DlgText(HWND dialog, int id)
{
    char buffer[260];
    GetDlgItemText(dialog, id, buffer, int(sizeof buffer));
    return buffer;
}

bool ShowsAsRendered(const QImage& screen, QWidget* widget)
{
    // grab() renders the widget afresh in memory, so a difference from the screen copy means the
    // screen lags behind the widget's state. Both sides get the same format, as images of
    // different formats can compare unequal.
    const QImage rendered = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return screen.copy(widget->geometry()).convertToFormat(QImage::Format_RGB32) == rendered;
}
} // namespace

cv::Mat ToMat(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat bgr;
    // The inner Mat borrows the QImage's memory and cvtColor writes to storage of its own, so the
    // result outlives rgb. The row length is passed because QImage pads rows to four bytes: 5
    // pixels take 15 bytes but the row takes 16.
    cv::cvtColor(cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.bits()), std::size_t(rgb.bytesPerLine())), bgr,
                 cv::COLOR_RGB2BGR);
    return bgr;
}

QImage OnScreen(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

bool AllPixels(const cv::Mat& image, const cv::Vec3b& colour)
{
    cv::Mat difference;
    cv::absdiff(image, cv::Scalar(colour), difference);
    // countNonZero takes a single channel, so the three channels are laid out as one.
    return !image.empty() && cv::countNonZero(difference.reshape(1)) == 0;
}

// Takes the snapshot before anything else runs, so it holds the screen as the game left it when it
// asked for the pause. No events are processed first, which would let late paints hide a missing
// update.
void WatchedDlg::Pause(int milliseconds)
{
    PauseSnapshot snapshot;
    QWidget* window = GetSafeHwnd();
    snapshot.message = DlgText(window, IDC_EDIT_MESSAGGIO);
    snapshot.score = DlgText(window, IDC_EDIT_PUNTEGGIO);
    const QImage screen = OnScreen(window);
    auto* picture = qobject_cast<DisplaySurface*>(::GetDlgItem(window, IDC_PICTURE));
    auto* result = qobject_cast<DisplaySurface*>(::GetDlgItem(window, IDC_ESITO));
    snapshot.picture = ToMat(screen.copy(ClientOnWindow(picture)));
    snapshot.result = ToMat(screen.copy(ClientOnWindow(result)));
    snapshot.textsOnScreen = ShowsAsRendered(screen, ::GetDlgItem(window, IDC_EDIT_MESSAGGIO)) &&
                             ShowsAsRendered(screen, ::GetDlgItem(window, IDC_EDIT_PUNTEGGIO));
    pauses.push_back(snapshot);
    // Runs after the snapshot is stored, so the hook finds it in pauses.back() and cannot alter it
    // by what it does to the game.
    if (duringPause)
        duringPause();
    CSagomarioDlg::Pause(milliseconds);
}

// m_folder is declared before m_dialog, so the working directory is already the quiz folder when
// the dialog is made.
GameWindow::GameWindow() : m_dialog(std::make_unique<WatchedDlg>())
{
    SplashDismisser dismisser;
    m_dialog->Create(IDD_MAIN_DIALOG);
    QApplication::setActiveWindow(Window());
    QApplication::processEvents();
}

GameWindow::~GameWindow()
{
    // The members go after this body, so the window is destroyed while its folder still exists and
    // is the working directory.
    m_dialog->DestroyWindow();
}

QWidget* GameWindow::Item(int id) const
{
    return ::GetDlgItem(Window(), id);
}

QString GameWindow::Text(int id) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(Item(id)))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(Item(id)))
        return button->text();
    // A control that is neither a line edit nor a button gives a null string.
    return QString();
}

DisplaySurface* GameWindow::Area(int id) const
{
    return qobject_cast<DisplaySurface*>(Item(id));
}

cv::Size GameWindow::PictureAreaSize() const
{
    RECT client;
    GetClientRect(Item(IDC_PICTURE), &client);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height.
    return cv::Size(client.right, client.bottom);
}

cv::Mat GameWindow::AreaPixels(int id) const
{
    return ToMat(Area(id)->Surface());
}

bool GameWindow::AreaIsBlank(int id) const
{
    const QColor background = Area(id)->palette().color(QPalette::Window);
    // The colour is given blue first, to match the order ToMat produces.
    return AllPixels(AreaPixels(id), cv::Vec3b(uchar(background.blue()), uchar(background.green()), uchar(background.red())));
}

int GameWindow::SliderPosition()
{
    return int(SendMessage(Item(IDC_SLIDER_HELP), TBM_GETPOS, 0, 0));
}

void GameWindow::Click(int id)
{
    QTest::mouseClick(Item(id), Qt::LeftButton);
}

void GameWindow::MoveSlider(int position)
{
    QWidget* slider = Item(IDC_SLIDER_HELP);
    slider->setFocus(Qt::TabFocusReason);
    // Up lowers the position and Down raises it: going from 200 to 150 presses Up until 150 is
    // read. The loop ends only on an exact match, so the position must be one the keys can reach.
    while (SliderPosition() != position)
        QTest::keyClick(slider, SliderPosition() > position ? Qt::Key_Up : Qt::Key_Down);
    QApplication::processEvents();
}
