// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "Pictures.h"

#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "DisplayAreas.h"
#include "DisplaySurface.h"
#include "FingerStyle.h"
#include "PicturePresenter.h"
#include "ResourceScript.h"
#include "Trackbar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Checks that the dialog can fill a large screen and return to its own size, with controls scaled
// and centred and the question's outline exact at each size. Expected rectangles come from the
// dialog template through units enlarged by FillingScale; expected pixels come from an outline
// computed here and drawn by a separate presenter into an area of equal size. After a resize or a
// slider move the outline may take time to settle, so those checks poll ShowsOutline with a time
// limit.
const QSize kBoard(1920, 1080);

const DialogTemplate& MainTemplate()
{
    return *ModuleResources::FindDialog(IDD_MAIN_DIALOG);
}

DialogUnits FontUnits()
{
    // Taken from the template's font, not the window's, so the base stays the same however large
    // the window has grown.
    return DialogUnits(DialogUnits::FontOf(MainTemplate()));
}

// The largest scale at which the whole template still fits, hence the smaller of the two ratios.
// For a template of 288 by 262 units and base units of 8 by 16, the unscaled size is 576 by 524; a
// 1920 by 1080 client allows 3.33 across and 2.06 down, so 2.06 is used.
double FillingScale(QSize client)
{
    const DialogUnits units = FontUnits();
    return std::min(client.width() / (MainTemplate().cx * units.BaseX() / 4.0),
                    client.height() / (MainTemplate().cy * units.BaseY() / 8.0));
}

// As the window manager sizes it at a board's full screen: the screen here is smaller.
void GrowTo(GameWindow& game, QSize client)
{
    // The dialog normally has a fixed size, and a resize beyond its maximum would be cut back to
    // it.
    game.Window()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    game.Window()->resize(client);
    QApplication::processEvents();
}

struct Geometry
{
    QSize window;
    QFont font;
    // Compared in order, so two geometries are equal only if the same number of children have the
    // same rectangles in the same sequence.
    std::vector<QRect> controls;
    bool operator==(const Geometry& other) const
    {
        return window == other.window && font == other.font && controls == other.controls;
    }
};

Geometry GeometryOf(QWidget* window)
{
    Geometry geometry{window->size(), window->font(), {}};
    // Only direct children, whose rectangles are all relative to the window. Parts inside a
    // control would be measured from that control.
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        geometry.controls.push_back(child->geometry());
    return geometry;
}

// Canny at t and the stretch into an area of the picture area's size now, worked out here
// and drawn by a presenter of its own.
cv::Mat ExpectedInArea(const cv::Mat& picture, int threshold, const QWidget* gameArea)
{
    QWidget host;
    // The extra 8 pixels leave a margin of 4 on each side of the area.
    host.resize(gameArea->size() + QSize(8, 8));
    HWND area = DisplayAreas::Create(&host, 2);
    area->setGeometry(QRect(QPoint(4, 4), gameArea->size()));
    // Its pixels take the area's size once it is on screen.
    host.show();
    const cv::Mat canvas = ExpectedOutline(picture, threshold);
    PicturePresenter presenter;
    presenter.CopyOf(&canvas);
    presenter.DrawToArea(area);
    return ToMat(DisplayAreas::Pixels(area));
}

// An outline still in motion never counts, even if its pixels happen to match. Testing that first
// also spares the costly expected picture while a caller polls.
bool ShowsOutline(GameWindow& game, const cv::Mat& picture, int threshold)
{
    return !game.Dialog().OutlineMoving() &&
           SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedInArea(picture, threshold, game.Item(IDC_PICTURE)));
}

// The style option is filled by hand because a slider's own initStyleOption is protected. The
// caller uses only the rectangle's size, so the inverted direction is left out.
QRect Thumb(Trackbar* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}
} // namespace

TEST(MainDialog_FullScreen, F11AndTheWindowMenusEntryGoFullScreenAndBackExactly)
{
    GameWindow game;
    QMenu* menu = GetSystemMenu(game.Window(), FALSE);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[1]->text(), QStringLiteral("Ingrandisci"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Schermo intero\tF11"));
    EXPECT_EQ(items.back()->data().toUInt(), UINT(IDM_ABOUTBOX)) << "the About entry stays last";

    // Taken before anything changes. Both ways back must reproduce it exactly, font included, so
    // no rounding from the enlarged layout may remain.
    const Geometry normal = GeometryOf(game.Window());
    struct Way
    {
        const char* name;
        std::function<void()> there, back;
    };
    // Sent to the control with the focus, as a real key press would be, so the key has to work
    // from there and not just on the window itself.
    const auto f11 = [&game] { QTest::keyClick(game.Window()->focusWidget(), Qt::Key_F11); };
    const Way ways[] = {
        {"F11", f11, f11},
        {"the window menu's entry, then restoring", [&] { items[2]->trigger(); },
         [&] { game.Dialog().SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.there();
        QApplication::processEvents();
        EXPECT_TRUE(game.Window()->isFullScreen());
        EXPECT_FALSE(GeometryOf(game.Window()) == normal) << "laid out again";
        way.back();
        QApplication::processEvents();
        EXPECT_FALSE(game.Window()->isFullScreen());
        EXPECT_TRUE(GeometryOf(game.Window()) == normal) << "the template's layout exactly";
    }
}

TEST(MainDialog_Board, EveryControlScaledAndAPictureAreaForTheBackRows)
{
    GameWindow game;
    GrowTo(game, kBoard);
    const DialogUnits units = FontUnits().Scaled(FillingScale(kBoard));
    const QSize size = units.Map(MainTemplate().cx, MainTemplate().cy);
    // One direction fills the client and the other has room left, which is split evenly. With the
    // template 1187 pixels wide on a 1920 board, about 366 remain on each side.
    const QPoint origin((kBoard.width() - size.width()) / 2, (kBoard.height() - size.height()) / 2);
    for (std::size_t i = 0; i < MainTemplate().controlCount; ++i) {
        const DialogControl& control = MainTemplate().controls[i];
        // Several controls share this id, so it cannot identify one of them.
        if (control.id == IDC_STATIC)
            continue;
        SCOPED_TRACE(control.id);
        EXPECT_EQ(game.Item(control.id)->geometry(),
                  units.Map(control.x, control.y, control.cx, control.cy).translated(origin));
    }
    const cv::Size area = game.PictureAreaSize();
    EXPECT_GE(area.width, 900);
    EXPECT_GE(area.height, 520);
    const int finger = FingerStyle::FingerOf(game.Window());
    const QRect thumb = Thumb(qobject_cast<Trackbar*>(game.Item(IDC_SLIDER_HELP)));
    // The smaller side decides, since a thumb that is long but thin would still be hard to touch.
    EXPECT_GE(std::min(thumb.width(), thumb.height()), finger);
    for (int id : {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3, IDC_BTN_GO}) {
        SCOPED_TRACE(id);
        const QSize control = game.Item(id)->size();
        EXPECT_GE(std::min(control.width(), control.height()), finger);
    }
}

// The class asks for the board in the middle of a question: the outline comes at the
// area's new size, exact at every threshold, and exact again at the dialog's own size.
TEST(MainDialog_Board, GrowingMidQuestionShowsTheExactOutlineAtTheNewSize)
{
    GameWindow game;
    std::vector<Question> questions;
    std::vector<cv::Mat> pictures;
    for (int i = 0; i < 10; ++i) {
        questions.push_back({"foto" + std::to_string(i) + ".png", {"Uno", "Due", "Tre"}, "Uno"});
        pictures.push_back(QuestionPicture({1600, 1000}, i));
        WritePng(game.Folder(), questions.back().picture, pictures.back());
    }
    game.Folder().WriteCatalogue(questions);
    const QSize normal = game.Window()->size();
    game.Click(IDC_BTN_START);
    game.MoveSlider(150);
    // Once preparation is complete the outline at 150 must already be in place, so the next line
    // reads it once without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Dialog().OutlinePrepared(); }, 20000));
    ASSERT_TRUE(ShowsOutline(game, pictures[0], 150));

    GrowTo(game, kBoard);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsOutline(game, pictures[0], 150); }, 20000));
    // Covers both ends of the range, jumps in each direction, and ends on 120, the threshold that
    // the last check expects after the window shrinks.
    for (int t : {300, 20, 0, 120}) {
        SCOPED_TRACE(t);
        game.MoveSlider(t);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOutline(game, pictures[0], t); }, 20000));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.Dialog().OutlinePrepared(); }, 20000))
        << "the plan for the board's area serves the steps";

    // The slider is not touched again: the resize alone has to bring the outline to the smaller
    // area.
    game.Window()->resize(normal);
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOutline(game, pictures[0], 120); }, 20000));
}
