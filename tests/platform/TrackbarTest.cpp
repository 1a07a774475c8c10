// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "ModelessDialog.h"
#include "PaintCounter.h"

#include "Controls.h"
#include "DialogTemplate.h"
#include "Trackbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
// The slider set as the game sets it, halfway, in the active window.
struct OpenDialog : ModelessDialog<TestDialog>
{
    // The range has to go first, because a position is clamped to the range in force when it
    // arrives: under a maximum of 100, the 150 sent next would become 100.
    OpenDialog() : ModelessDialog(IDD_TEST)
    {
        dialog.slider.SetRange(0, 300);
        dialog.slider.SendMessage(TBM_SETPOS, TRUE, 150);
        // A widget has keyboard focus only while its window is the active one, so the focus and
        // tooltip tests depend on this. Processing events then lets pending activation and
        // painting finish before a test starts counting.
        QApplication::setActiveWindow(dialog.GetSafeHwnd());
        QApplication::processEvents();
    }
    Trackbar* Slider() const { return qobject_cast<Trackbar*>(dialog.Item(IDC_TEST_SLIDER)); }
    int Position() { return int(dialog.slider.SendMessage(TBM_GETPOS)); }
};

// Asks the style where it puts the slider's handle, in the slider's own coordinates. The option is
// filled by hand from the slider's public getters, so the answer holds for the moment of the call;
// after a change of position it has to be asked for again.
QRect Thumb(Trackbar* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    // For a vertical slider Qt calls the layout with the minimum at the bottom upside down, so
    // this flag is the opposite of invertedAppearance().
    option.upsideDown = !slider->invertedAppearance();
    option.subControls = QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// Delivers a left-button event to the widget synchronously, so its effect can be checked on the
// next line. The buttons are those held after the event: the left one for a press or a move, none
// for a release.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
} // namespace

// The control is made straight from a template entry and questioned through its own procedure, so
// no dialog code can have set its values. The page follows the range: 100 / 5 is 20 here, and 300
// / 5 is 60 for the dialog's slider.
TEST(Trackbar_Defaults, RangeOfAHundredAndAPageOfAFifth)
{
    OpenDialog open;
    // A trackbar as its window class makes it, before the program sets anything.
    const DialogControl control{TRACKBAR_CLASS, 0, "", 0, 0, 21, 100, WS_CHILD | TBS_VERT, 0};
    const ControlWindow fresh = MakeTrackbar(control, open.dialog.GetSafeHwnd());
    // Declared after the dialog, so the control is destroyed while the dialog handed to
    // MakeTrackbar still exists.
    const std::unique_ptr<QWidget> owned(fresh.widget);
    const auto send = [&fresh](UINT message) { return fresh.procedure(fresh.widget, message, 0, 0); };
    EXPECT_EQ(send(TBM_GETRANGEMIN), 0);
    EXPECT_EQ(send(TBM_GETRANGEMAX), 100);
    EXPECT_EQ(send(TBM_GETPAGESIZE), 20);
    EXPECT_EQ(send(TBM_GETLINESIZE), 1);
    EXPECT_EQ(open.dialog.slider.SendMessage(TBM_GETPAGESIZE), 60) << "a fifth of 0 to 300";
}

// The limits are a quarter of the height because the thumb's centre cannot reach the very ends:
// half of the thumb always lies between. On a slider 100 high the centre must be above 25 at
// position 0 and below 75 at 300.
TEST(Trackbar_Layout, MinimumStandsAtTheTopAndMaximumAtTheBottom)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 0);
    const QRect top = Thumb(slider);
    open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 300);
    const QRect bottom = Thumb(slider);
    EXPECT_LT(top.center().y(), slider->height() / 4);
    EXPECT_GT(bottom.center().y(), slider->height() * 3 / 4);
}

TEST(Trackbar_Keys, MoveTheThumbAsWindowsTrackbarsDo)
{
    struct Case
    {
        Qt::Key key;
        int position;
    };
    // From 150 of 0 to 300: a line is 1, a page is 60; down is towards 300.
    const Case cases[] = {
        {Qt::Key_Down, 151}, {Qt::Key_Up, 149},     {Qt::Key_Right, 151}, {Qt::Key_Left, 149},
        {Qt::Key_PageDown, 210}, {Qt::Key_PageUp, 90}, {Qt::Key_End, 300},   {Qt::Key_Home, 0},
    };
    OpenDialog open;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        // Each key starts from 150 again; otherwise Up, coming after Down, would give 150 instead
        // of 149.
        open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 150);
        QTest::keyClick(open.Slider(), test.key);
        EXPECT_EQ(open.Position(), test.position);
    }
}

// An ignored position would fail as well as an unclamped one: 400 would read back as the earlier
// 150, and -5 as the 300 left by the first message.
TEST(Trackbar_SetPos, ClampsToTheRange)
{
    OpenDialog open;
    open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 400);
    EXPECT_EQ(open.Position(), 300);
    open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, -5);
    EXPECT_EQ(open.Position(), 0);
}

// Compares how far two running totals grow for each cause: the paint events the filter sees and
// the custom-draw notifications the dialog receives. Only the differences matter, since paints may
// merge or come more than once.
TEST(Trackbar_CustomDraw, IsSentOnceAtTheStartOfEveryPaint)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    PaintCounter counter;
    slider->installEventFilter(&counter);
    struct Case
    {
        const char* name;
        std::function<void()> cause;
    };
    // The cases run in this order and build on one another. The first sends the 150 already set,
    // the key moves the thumb on from 100, and focus can be lost only because the case before gave
    // it.
    const Case cases[] = {
        {"position set with redraw, unchanged", [&] { open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 150); }},
        {"position set with redraw", [&] { open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 100); }},
        {"moved by a key", [&] { QTest::keyClick(slider, Qt::Key_Down); }},
        {"focus gained", [&] { slider->setFocus(Qt::TabFocusReason); }},
        {"focus lost", [&] { open.dialog.Item(IDC_TEST_START)->setFocus(Qt::TabFocusReason); }},
        {"dialog repainted over it", [&] { InvalidateRect(open.dialog.GetSafeHwnd(), nullptr, TRUE); }},
        {"repainted at once", [&] { slider->repaint(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int draws = open.dialog.customDraws;
        const int paints = counter.paints;
        test.cause();
        // A plain update only posts its paint, so the queue has to run before the totals are read.
        QApplication::processEvents();
        // Without this, a cause that painted nothing would pass the next check as 0 equal to 0.
        EXPECT_GT(counter.paints, paints);
        EXPECT_EQ(open.dialog.customDraws - draws, counter.paints - paints);
    }
}

TEST(Trackbar_CustomDraw, ComesFromInsideThePaintWithTheTrackbarsIdentity)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    // Unlike update(), repaint() paints before it returns, so lastDraw already describes this
    // paint.
    slider->repaint();
    EXPECT_TRUE(open.dialog.lastDraw.insidePaint);
    EXPECT_EQ(open.dialog.lastDraw.from, slider);
    EXPECT_EQ(open.dialog.lastDraw.id, UINT_PTR(IDC_TEST_SLIDER));
    EXPECT_EQ(open.dialog.lastDraw.stage, CDDS_PREPAINT);
}

TEST(Trackbar_Tooltips, ShowThePositionWhileTheThumbIsDragged)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    // Pressing at the thumb's centre takes hold of the thumb itself and not of the channel beside
    // it.
    const QPoint grip = Thumb(slider).center();
    SendMouse(slider, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    SendMouse(slider, QEvent::MouseMove, grip + QPoint(0, 30), Qt::LeftButton);
    EXPECT_GT(open.Position(), 150);
    EXPECT_TRUE(QToolTip::isVisible());
    // Compared with the position read back, not with a fixed number, as the value 30 pixels amount
    // to depends on the slider's height and the style.
    EXPECT_EQ(QToolTip::text(), QString::number(open.Position()));
    SendMouse(slider, QEvent::MouseButtonRelease, grip + QPoint(0, 30), Qt::NoButton);
}

TEST(Trackbar_Tooltips, ShowThePositionWhenTheThumbIsMovedByKeys)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    slider->setFocus(Qt::TabFocusReason);
    // The keys build on one another: from 150 to 151, then 91, 90 and 300, and the tip has to show
    // each of these.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_End}) {
        SCOPED_TRACE(key);
        QToolTip::hideText();
        QTest::keyClick(slider, key);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::number(open.Position()));
    }
    // The tip of the last key is still up here, so it is the move of the focus that must take it
    // away.
    open.dialog.Item(IDC_TEST_START)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(QToolTip::isVisible()) << "gone with the focus";
}

// Windows marks the focused trackbar with a dotted frame around the whole control.
TEST(Trackbar_Focus, ShowsAFrameOnlyWhileFocused)
{
    OpenDialog open;
    Trackbar* slider = open.Slider();
    const QColor frame = slider->palette().color(QPalette::WindowText);
    // Renders the slider afresh on each call and counts the pixels in the text colour along its
    // top row and left column; the corner is counted in both.
    const auto framedPixels = [&] {
        const QImage shot = slider->grab().toImage();
        int count = 0;
        for (int x = 0; x < shot.width(); ++x)
            count += QColor(shot.pixel(x, 0)) == frame ? 1 : 0;
        for (int y = 0; y < shot.height(); ++y)
            count += QColor(shot.pixel(0, y)) == frame ? 1 : 0;
        return count;
    };
    // Counting without focus first shows that nothing else on these edges has the frame's colour,
    // so the later count comes from the frame alone.
    open.dialog.Item(IDC_TEST_START)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(framedPixels(), 0);
    slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(slider->hasFocus());
    // Dots colour only part of each edge, so a quarter is asked for: a slider of 32 by 200 would
    // need more than 58 pixels.
    EXPECT_GT(framedPixels(), (slider->width() + slider->height()) / 4) << "dotted along its top and left edges";
}

namespace
{
// The relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is made
// linear before the weights, which add up to 1, are applied.
double Luminance(QColor colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05,
// which is 21; the 0.05 also keeps the divisor above zero.
double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// The thumb is found by its edge, and the channel above it by the palette's highlight,
// at 3:1 at least against the background, in the default colours and in dark ones.
TEST(Trackbar_Colours, TheThumbsEdgeAndTheHighlightStandOutInAnyPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Highlight, QColor(0x7f, 0xc8, 0xff));
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        SCOPED_TRACE(palette.color(QPalette::Window).name().toStdString());
        // The palette comes from the window, as the desktop's does.
        QWidget window;
        window.setPalette(palette);
        // On the stack and after its window, so it is destroyed first; a parent that went first
        // would delete it as its child.
        Trackbar trackbar(&window, Qt::Vertical, QSlider::NoTicks, false);
        trackbar.resize(32, 200);
        trackbar.setRange(0, 300);
        trackbar.setValue(150);
        const QImage shown = trackbar.grab().toImage();
        QStyleOptionSlider option;
        option.initFrom(&trackbar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 300;
        option.sliderPosition = option.sliderValue = 150;
        // Not upside down: the minimum is at the top, as the thumb has to be looked for where the
        // trackbar draws it.
        option.upsideDown = false;
        const QRect thumb =
            trackbar.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &trackbar);
        const QColor background = palette.color(QPalette::Window);
        // Taken halfway down the thumb's left side, away from its corners, which a style may
        // round.
        const QColor edge = shown.pixelColor(thumb.left(), thumb.center().y());
        // The dark window's luminance is about 0.014, so 3:1 there asks for an edge of about 0.143
        // or more.
        EXPECT_GE(Contrast(edge, background), 3.0) << edge.name().toStdString();
        EXPECT_EQ(trackbar.palette().color(QPalette::Highlight), palette.color(QPalette::Highlight))
            << "the palette's own highlight";
        EXPECT_GE(Contrast(palette.color(QPalette::Highlight), background), 3.0);
    }
}
