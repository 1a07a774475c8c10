// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "ModelessDialog.h"

#include "DialogLayout.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "FingerStyle.h"
#include "ResourceScript.h"
#include "Trackbar.h"

#include <QApplication>
#include <QGroupBox>
#include <QTouchDevice>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Checks where a dialog's controls, font and slider thumb end up when its window is resized,
// maximised, made full screen, restored or opened from a template too large for the screen. The
// tests drive a real window by resizing it, by system commands or by touches, and run the pending
// events before measuring. The expected places come from the template: its font's units, times a
// scale that is worked out here or read from the layout, go to ExpectLaidOutAt, which compares the
// widgets with them. The size messages the dialog records show that it was told of the change.
struct OpenDialog : ModelessDialog<TestDialog>
{
    explicit OpenDialog(UINT id = IDD_TEST) : ModelessDialog(id) {}
};

// The identifier must belong to a registered dialog, since the pointer found is dereferenced
// unchecked.
const DialogTemplate& TemplateOf(UINT id)
{
    return *ModuleResources::FindDialog(id);
}

// The units of the template's font, worked out here from the font alone.
DialogUnits FontUnits(const DialogTemplate& dialog)
{
    return DialogUnits(DialogUnits::FontOf(dialog));
}

// The scale at which the template just fills the client. A horizontal unit is a quarter of the
// base width and a vertical one an eighth of the base height. Were the bases 6 and 13, a 288 by
// 262 template would take 432 by 425.75 pixels; a 1920 by 1080 client gives ratios of 4.44 and
// 2.54, and the smaller, 2.54, is the one at which both sides fit.
double FillingScale(const DialogTemplate& dialog, QSize client)
{
    const DialogUnits units = FontUnits(dialog);
    return std::min(client.width() / (dialog.cx * units.BaseX() / 4.0),
                    client.height() / (dialog.cy * units.BaseY() / 8.0));
}

// Every control with an identifier of its own stands where the template puts it at those
// units, the dialog centred in the client area; no two controls overlap but for the
// group boxes, which frame others.
void ExpectLaidOutAt(const TestDialog& dialog, const DialogTemplate& dialogTemplate, const DialogUnits& units,
                     QSize client)
{
    const QSize size = units.Map(dialogTemplate.cx, dialogTemplate.cy);
    // Half the space left over goes before the dialog; the division drops a half pixel, so an odd
    // one falls to the right or the bottom.
    const QPoint origin((client.width() - size.width()) / 2, (client.height() - size.height()) / 2);
    EXPECT_LE(size.width(), client.width());
    EXPECT_LE(size.height(), client.height());
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControl& control = dialogTemplate.controls[i];
        // Several controls may share IDC_STATIC, as the group box and the label do, so a look-up
        // by identifier cannot tell them apart. The label is still covered by the overlap check
        // below.
        if (control.id == IDC_STATIC)
            continue;
        SCOPED_TRACE(control.id);
        // A fatal failure here leaves only this function; the calling test goes on.
        ASSERT_NE(dialog.Item(control.id), nullptr);
        EXPECT_EQ(dialog.Item(control.id)->geometry(),
                  units.Map(control.x, control.y, control.cx, control.cy).translated(origin));
    }
    QList<QWidget*> controls;
    // Group boxes would overlap the controls they frame, and a child that is a window of its own,
    // such as a menu, has no place in the client area.
    for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (qobject_cast<QGroupBox*>(child) == nullptr && child->isWindow() == false)
            controls << child;
    // Starting b after a compares each pair once and no control with itself. Neighbours that
    // merely touch share no pixel, so they pass.
    for (int a = 0; a < controls.size(); ++a)
        for (int b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                << controls[a]->metaObject()->className() << " and " << controls[b]->metaObject()->className();
}

// The thumb's rectangle in the slider's own coordinates, asked of the style the slider has at that
// moment. It must be asked again after a change of size, style or value.
QRect Thumb(Trackbar* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    // A vertical slider that is not inverted gives false == false, so it is upside down, with its
    // minimum at the bottom; a horizontal one gives false == true, so it is not.
    option.upsideDown = slider->invertedAppearance() == (slider->orientation() == Qt::Horizontal);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}
} // namespace

TEST(DialogLayout_Grown, EveryControlScaledFromTheTemplateAtTheLargestUnitThatFits)
{
    // The shapes differ so that either side can be the limit: with bases of 6 and 13, 640 by 1000
    // gives 1.48 across and 2.35 down, so the width decides, while at 1920 by 1080 the height
    // does.
    const QSize clients[] = {{1920, 1080}, {1366, 768}, {640, 1000}, {1280, 800}, {3840, 2160}};
    OpenDialog open;
    const DialogTemplate& dialogTemplate = TemplateOf(IDD_TEST);
    // As a window manager may size it: the screen here is smaller than the boards.
    open.Window()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (const QSize& client : clients) {
        SCOPED_TRACE(QString("%1x%2").arg(client.width()).arg(client.height()).toStdString());
        open.Window()->resize(client);
        QApplication::processEvents();
        // The expectations are worked out from the requested size, so they mean nothing if the
        // window did not take it.
        ASSERT_EQ(open.Window()->size(), client);
        const double scale = FillingScale(dialogTemplate, client);
        // The scale is applied to the template's own units for each client, so an error carried
        // over from the previous size would show.
        const DialogUnits units = FontUnits(dialogTemplate).Scaled(scale);
        ExpectLaidOutAt(open.dialog, dialogTemplate, units, client);
        // The template's font is 8 points: at a scale of 2.5 the window's must be 20.
        EXPECT_NEAR(open.Window()->font().pointSizeF(), 8 * scale, 0.01) << "the text grows with the dialog";
        // Filling: one side of the dialog meets the client's, to within the rounding.
        const QSize size = units.Map(dialogTemplate.cx, dialogTemplate.cy);
        EXPECT_TRUE(std::abs(size.width() - client.width()) <= 1 || std::abs(size.height() - client.height()) <= 1);
        // Calling back() on an empty vector is undefined, so the test stops here if no size
        // message came.
        ASSERT_FALSE(open.dialog.sizes.empty());
        EXPECT_EQ(open.dialog.sizes.back().client, client) << "the dialog hears of its new size";
    }
}

TEST(DialogLayout_Maximised, FillsTheScreensFreeArea)
{
    OpenDialog open;
    const DialogTemplate& dialogTemplate = TemplateOf(IDD_TEST);
    SendMessage(open.Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    QApplication::processEvents();
    ASSERT_TRUE(open.Window()->isMaximized());
    const QSize client = open.Window()->size();
    // Shows that the dialog really grew: the client must be taller than the template at its own
    // units.
    EXPECT_GT(client.height(), FontUnits(dialogTemplate).Map(dialogTemplate.cx, dialogTemplate.cy).height());
    ExpectLaidOutAt(open.dialog, dialogTemplate, FontUnits(dialogTemplate).Scaled(FillingScale(dialogTemplate, client)),
                    client);
    ASSERT_FALSE(open.dialog.sizes.empty());
    EXPECT_EQ(open.dialog.sizes.back().type, UINT(SIZE_MAXIMIZED));
    EXPECT_EQ(open.dialog.sizes.back().client, client);
}

TEST(DialogLayout_Restore, GivesTheTemplatesLayoutBackExactly)
{
    OpenDialog open;
    QWidget* window = open.Window();
    QList<QRect> before;
    const QList<QWidget*> children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        before << child->geometry();
    const QFont font = window->font();
    const QSize size = window->size();
    struct Way
    {
        const char* name;
        UINT grow, back;
    };
    // SC_FULLSCREEN is a toggle, so sending it twice goes in and out; the last row leaves full
    // screen by the restore command instead.
    const Way ways[] = {{"maximise", SC_MAXIMIZE, SC_RESTORE},
                        {"full screen", SC_FULLSCREEN, SC_FULLSCREEN},
                        {"full screen, restored", SC_FULLSCREEN, SC_RESTORE}};
    // The ways run one after another on the same window, so each starts from what the one before
    // gave back.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SendMessage(window, WM_SYSCOMMAND, way.grow, 0);
        QApplication::processEvents();
        // Without a change here, the comparisons after the way back would pass though nothing had
        // happened.
        ASSERT_NE(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)[0]->geometry(), before[0]);
        SendMessage(window, WM_SYSCOMMAND, way.back, 0);
        QApplication::processEvents();
        EXPECT_FALSE(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_EQ(window->size(), size);
        // Equal limits mean that the window is of fixed size again, after being free to grow.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_EQ(window->font(), font);
        for (int i = 0; i < children.size(); ++i)
            EXPECT_EQ(children[i]->geometry(), before[i]) << children[i]->metaObject()->className();
        EXPECT_EQ(open.dialog.sizes.back().type, UINT(SIZE_RESTORED));
        EXPECT_EQ(open.dialog.sizes.back().client, size);
        const Trackbar* slider = qobject_cast<Trackbar*>(open.dialog.Item(IDC_TEST_SLIDER));
        EXPECT_EQ(slider->style(), QApplication::style()) << "the style's own thumb";
    }
}

TEST(DialogLayout_FullScreen, TakesTheWholeScreenAndGoesBackToTheStateBefore)
{
    OpenDialog open;
    QWidget* window = open.Window();
    const QSize screen = window->screen()->geometry().size();
    SendMessage(window, WM_SYSCOMMAND, SC_FULLSCREEN, 0);
    QApplication::processEvents();
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->size(), screen);
    ExpectLaidOutAt(open.dialog, TemplateOf(IDD_TEST), FontUnits(TemplateOf(IDD_TEST)).Scaled(FillingScale(TemplateOf(IDD_TEST), screen)), screen);

    // Maximise is sent from full screen; the first toggle then enters full screen from the
    // maximised state and the second leaves it. The state to return to must therefore be the
    // maximised one, not the one the window opened in.
    SendMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessage(window, WM_SYSCOMMAND, SC_FULLSCREEN, 0);
    SendMessage(window, WM_SYSCOMMAND, SC_FULLSCREEN, 0);
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized()) << "back to maximised, where it came from";
    EXPECT_FALSE(window->isFullScreen());
}

TEST(DialogLayout_Fingers, AtABoardsFullScreenTheThumbRadiosAndButtonsTakeAFingertip)
{
    OpenDialog open;
    QWidget* window = open.Window();
    auto* slider = qobject_cast<Trackbar*>(open.dialog.Item(IDC_TEST_SLIDER));
    // Measured before the window grows, as the later call to Thumb answers for the new size and
    // style.
    const QRect ownThumb = Thumb(slider);
    // A board's full screen; the screen here is smaller.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(1920, 1080);
    QApplication::processEvents();
    const int finger = FingerStyle::FingerOf(window);
    // A fingertip is 9 millimetres turned into pixels: at 96 dots per inch, 9 / 25.4 * 96 is
    // 34.02, rounded to 34.
    EXPECT_EQ(finger, int(std::lround(9 / 25.4 * window->screen()->logicalDotsPerInchY())));
    const QRect thumb = Thumb(slider);
    EXPECT_GE(std::min(thumb.width(), thumb.height()), finger) << "thumb " << thumb.width() << "x" << thumb.height();
    EXPECT_GT(thumb.height(), ownThumb.height());
    // These reach the size through the layout's scale: with bases of 6 and 13, a radio button 10
    // units high is 16.25 pixels at the template's size and about 41 here.
    for (int id : {IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO3, IDC_TEST_START}) {
        SCOPED_TRACE(id);
        const QSize size = open.dialog.Item(id)->size();
        EXPECT_GE(std::min(size.width(), size.height()), finger);
    }
}

TEST(DialogLayout_Touch, AFingerDragsTheThumbAndPressesButtons)
{
    OpenDialog open;
    QWidget* window = open.Window();
    // A board's full screen; the screen here is smaller.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(1920, 1080);
    window->show();
    QApplication::processEvents();
    // Static, so that running the test again in the same process does not register a second
    // device.
    static QTouchDevice* const screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    auto* slider = qobject_cast<Trackbar*>(open.dialog.Item(IDC_TEST_SLIDER));
    slider->setRange(0, 300);
    // The maximum puts the thumb at one end, so that a drag to the middle aims at about 150; the
    // bounds of 100 and 200 leave room for the thumb's size and rounding.
    slider->setValue(300);
    QApplication::processEvents();
    // The touches are sent to the window, so both points are mapped from the slider to it.
    const QPoint from = slider->mapTo(window, Thumb(slider).center());
    const QPoint to = slider->mapTo(window, QPoint(slider->width() / 2, slider->height() / 2));
    QTest::touchEvent(window, screen).press(0, from, window);
    // Each temporary sequence sends its event when it is destroyed at the end of the statement, so
    // the moves arrive one by one. An 80 pixel drag goes in steps of 10, and step 8 lands exactly
    // on the end point.
    for (int step = 1; step <= 8; ++step)
        QTest::touchEvent(window, screen).move(0, from + (to - from) * step / 8, window);
    QTest::touchEvent(window, screen).release(0, to, window);
    QApplication::processEvents();
    EXPECT_GT(slider->value(), 100);
    EXPECT_LT(slider->value(), 200) << "the thumb followed the finger to the middle";

    QWidget* start = open.dialog.Item(IDC_TEST_START);
    const QPoint at = start->geometry().center();
    QTest::touchEvent(window, screen).press(0, at, window);
    QTest::touchEvent(window, screen).release(0, at, window);
    QApplication::processEvents();
    // Comparing the whole list also catches a tap that clicks twice.
    EXPECT_EQ(open.dialog.clicks, std::vector<int>{IDC_TEST_START});
}

TEST(DialogLayout_LargerThanTheScreen, LaidOutAtTheLargestUnitThatFitsTheFreeArea)
{
    OpenDialog open(IDD_TEST_LARGE);
    const DialogTemplate& dialogTemplate = TemplateOf(IDD_TEST_LARGE);
    const DialogUnits own = FontUnits(dialogTemplate);
    const QSize free = open.Window()->screen()->availableGeometry().size();
    ASSERT_GT(own.Map(dialogTemplate.cx, dialogTemplate.cy).height(), free.height()) << "a template too large";
    const QSize size = open.Window()->size();
    EXPECT_LE(size.width(), free.width());
    EXPECT_LE(size.height(), free.height());
    const DialogLayout* layout = DialogLayout::Of(open.Window());
    ASSERT_NE(layout, nullptr);
    EXPECT_LT(layout->Scale(), 1.0);
    // The scale used below is read from the layout, so this bound is what keeps a needlessly small
    // one from passing.
    EXPECT_GT(size.height(), free.height() * 0.85) << "the largest unit that fits, not merely one";
    ExpectLaidOutAt(open.dialog, dialogTemplate, own.Scaled(layout->Scale()), size);
    // The large template's font is 16 points: a scale of 0.75 would make it 12.
    EXPECT_NEAR(open.Window()->font().pointSizeF(), 16 * layout->Scale(), 0.01);
    EXPECT_EQ(open.Window()->minimumSize(), open.Window()->maximumSize());
}

// The first client gives 2 and 3, the second 3 and 2, so each side is the limit once; the third
// gives 0.5 and 0.8, where the result shrinks the dialog.
TEST(DialogLayout_FittingScale, TheSmallerOfTheTwoSidesRatios)
{
    EXPECT_DOUBLE_EQ(DialogLayout::FittingScale(QSizeF(504, 459), QSize(1008, 1377)), 2.0);
    EXPECT_DOUBLE_EQ(DialogLayout::FittingScale(QSizeF(504, 459), QSize(1512, 918)), 2.0);
    EXPECT_DOUBLE_EQ(DialogLayout::FittingScale(QSizeF(100, 100), QSize(50, 80)), 0.5);
}
