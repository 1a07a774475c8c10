// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "Sagomario.h"

#include "DialogUnits.h"
#include "DisplaySurface.h"
#include "ResourceScript.h"
#include "Trackbar.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the main dialog as it stands right after opening, with no questions written, together
// with the icon, string and version in the module's resources. A table in dialog units drives the
// layout test: each entry is looked up, its rectangle is mapped to pixels through the window's own
// font, and its widget class and properties are then checked by kind. The other tests measure
// captions against widths, read the idle state, and compare the application icon with what the
// dialog paints when minimised and returns to a drag query.
enum class Kind { Push, Frame, Slider, Radio, Edit, Group, Label };

struct Expected
{
    // Not unique: three entries share IDC_STATIC and are told apart by their text.
    int id;
    // Compared for push buttons and radios, and used to find the IDC_STATIC entries. Left empty
    // for frames, the slider and edits, where it only makes the trace fall back to the id.
    const char* text;
    int x, y, cx, cy;
    // Selects the branch of ExpectKind, and so the widget class that is demanded.
    Kind kind;
};

// The dialog as it is laid out, in dialog units.
const Expected kControls[] = {
    {IDCANCEL, "Esci", 231, 241, 50, 14, Kind::Push},
    {IDC_PICTURE, "", 8, 25, 238, 138, Kind::Frame},
    {IDC_SLIDER_HELP, "", 260, 21, 21, 143, Kind::Slider},
    {IDC_BTN_START, "Start", 8, 6, 50, 14, Kind::Push},
    {IDC_BTN_STOP, "Stop", 67, 6, 50, 14, Kind::Push},
    {IDC_BTN_ISTRUZIONI, "Istruzioni", 195, 7, 50, 14, Kind::Push},
    {IDC_RADIO_RISPOSTA1, "Risposta 1", 14, 175, 49, 10, Kind::Radio},
    {IDC_RADIO_RISPOSTA2, "Risposta 2", 93, 175, 49, 10, Kind::Radio},
    {IDC_RADIO_RISPOSTA3, "Risposta 3", 170, 174, 49, 10, Kind::Radio},
    {IDC_EDIT_RISPOSTA1, "", 14, 188, 69, 14, Kind::Edit},
    {IDC_EDIT_RISPOSTA2, "", 91, 188, 69, 14, Kind::Edit},
    {IDC_EDIT_RISPOSTA3, "", 169, 188, 69, 14, Kind::Edit},
    {IDC_STATIC, "Seleziona Risposta", 7, 163, 274, 45, Kind::Group},
    {IDC_BTN_GO, "GO", 241, 188, 32, 14, Kind::Push},
    {IDC_EDIT_PUNTEGGIO, "", 14, 220, 69, 14, Kind::Edit},
    {IDC_STATIC, "HELP!", 260, 13, 20, 8, Kind::Label},
    {IDC_STATIC, "Punteggio", 7, 210, 274, 30, Kind::Group},
    {IDC_ESITO, "", 86, 220, 18, 15, Kind::Frame},
    {IDC_EDIT_MESSAGGIO, "", 108, 220, 165, 14, Kind::Edit},
};

// Looks a control up by id when the id is its own, otherwise by caption among the group boxes and
// then the labels. A caption carried by both would give the group box, so captions of IDC_STATIC
// entries have to stay distinct.
QWidget* Find(GameWindow& game, const Expected& control)
{
    if (control.id != IDC_STATIC)
        return game.Item(control.id);
    for (auto* box : game.Window()->findChildren<QGroupBox*>()) {
        if (box->title() == QString::fromLatin1(control.text))
            return box;
    }
    for (auto* label : game.Window()->findChildren<QLabel*>()) {
        if (label->text() == QString::fromLatin1(control.text))
            return label;
    }
    // The caller asserts on null, so a missing caption ends the layout test at that entry.
    return nullptr;
}

// The ASSERT macros return from the function they stand in, which is why this one must return
// void. A wrong class therefore ends only this control's checks, before the cast pointer is used,
// and the caller's loop goes on to the next entry.
void ExpectKind(QWidget* widget, const Expected& control)
{
    const QString text = QString::fromLatin1(control.text);
    switch (control.kind) {
    case Kind::Push:
        ASSERT_NE(qobject_cast<QPushButton*>(widget), nullptr);
        EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), text);
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);
        break;
    case Kind::Frame:
        ASSERT_NE(qobject_cast<DisplaySurface*>(widget), nullptr);
        // The question's picture has an edge of 2, the small verdict picture an edge of 1.
        EXPECT_EQ(qobject_cast<DisplaySurface*>(widget)->Edge(), control.id == IDC_PICTURE ? 2 : 1);
        break;
    case Kind::Slider:
        ASSERT_NE(qobject_cast<Trackbar*>(widget), nullptr);
        EXPECT_EQ(qobject_cast<Trackbar*>(widget)->orientation(), Qt::Vertical);
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);
        break;
    case Kind::Radio:
        ASSERT_NE(qobject_cast<QRadioButton*>(widget), nullptr);
        EXPECT_EQ(qobject_cast<QRadioButton*>(widget)->text(), text);
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus) << "a tab stop, so that the keyboard reaches the answers";
        break;
    case Kind::Edit: {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        // Relies on the answer fields' ids forming a range with no other edit's id inside it. The
        // answers are left-aligned, while score and message are centred.
        const bool answer = control.id >= IDC_EDIT_RISPOSTA1 && control.id <= IDC_EDIT_RISPOSTA3;
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, answer ? Qt::AlignLeft : Qt::AlignHCenter);
        EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);
        break;
    }
    case Kind::Group:
        EXPECT_NE(qobject_cast<QGroupBox*>(widget), nullptr);
        break;
    case Kind::Label:
        EXPECT_NE(qobject_cast<QLabel*>(widget), nullptr);
        break;
    }
}
} // namespace

TEST(MainDialog_Layout, EveryControlWithItsIdentifierTextPlaceAndKind)
{
    GameWindow game;
    // Pixels follow from the font in use, so the test holds on machines with different fonts. With
    // base units of 8 by 16, 288 by 262 dialog units become 288 * 8 / 4 = 576 by 262 * 16 / 8 =
    // 524 pixels.
    const DialogUnits units(game.Window()->font());
    EXPECT_EQ(game.Window()->windowTitle(), QStringLiteral("Sagomino!"));
    EXPECT_EQ(game.Window()->size(), units.Map(288, 262));
    // Equal limits mean that the user cannot resize the dialog by its border.
    EXPECT_EQ(game.Window()->minimumSize(), game.Window()->maximumSize());
    EXPECT_FALSE(game.Window()->windowIcon().isNull());
    for (const Expected& control : kControls) {
        SCOPED_TRACE(control.text[0] != '\0' ? control.text : std::to_string(control.id).c_str());
        QWidget* widget = Find(game, control);
        ASSERT_NE(widget, nullptr);
        // Geometry is relative to the parent widget, so the controls must be children of the
        // dialog, not of the group box drawn around them. Inside the group at 7, 163 the first
        // radio would report 7, 12 instead of 14, 175.
        EXPECT_EQ(widget->geometry(), units.Map(control.x, control.y, control.cx, control.cy));
        ExpectKind(widget, control);
    }
}

TEST(MainDialog_Layout, NoTextIsCutOff)
{
    GameWindow game;
    for (QWidget* widget : game.Window()->findChildren<QWidget*>()) {
        int needed = 0;
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // A radio's caption shares the width with the round indicator and the gap after it,
            // both taken from the current style.
            needed = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                     radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                     radio->fontMetrics().horizontalAdvance(radio->text());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // A push button must have 8 pixels to spare beyond its caption.
            needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            needed = label->fontMetrics().horizontalAdvance(label->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            needed = box->fontMetrics().horizontalAdvance(box->title());
        } else {
            // Edits, the slider and the picture areas have no caption to measure.
            continue;
        }
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_LE(needed, widget->width());
    }
}

TEST(MainDialog_Open, IdleWithTheSliderAtTheBottomAndTheFocusOnStart)
{
    GameWindow game;
    EXPECT_EQ(game.SliderPosition(), 300);
    auto* slider = qobject_cast<Trackbar*>(game.Item(IDC_SLIDER_HELP));
    EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), 300);
    // A vertical Qt slider has its minimum at the bottom unless inverted. Inverted, the starting
    // position 300 is the bottom end.
    EXPECT_TRUE(slider->invertedAppearance()) << "0 at the top, next to HELP!";
    EXPECT_FALSE(game.Item(IDC_BTN_GO)->isEnabled());
    for (int id : {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(game.Item(id)->isEnabled());
    }
    for (int id : {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3, IDC_EDIT_PUNTEGGIO, IDC_EDIT_MESSAGGIO}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(game.Text(id).isEmpty());
    }
    for (int id : {IDC_BTN_START, IDC_BTN_STOP, IDC_BTN_ISTRUZIONI, IDCANCEL})
        EXPECT_TRUE(game.Item(id)->isEnabled());
    // Asks the window for its focus child, not the application, so the check does not depend on
    // the window being active.
    EXPECT_EQ(game.Window()->focusWidget(), game.Item(IDC_BTN_START)) << "a Return after the intro starts a game";
    EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
    EXPECT_TRUE(game.AreaIsBlank(IDC_ESITO));
}

TEST(MainDialog_Resources, IconStringAndVersion)
{
    const IconGroup* icon = ModuleResources::FindIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->imageCount, 3u);
    HICON loaded = theApp.LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(loaded, nullptr);
    // The same pointer is expected from a second load. The minimised and drag icon tests load the
    // icon again and rely on getting this one.
    EXPECT_EQ(loaded, theApp.LoadIcon(IDR_MAINFRAME)) << "loaded once";
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(loaded->availableSizes().contains(QSize(size, size)));
    }
    CString about;
    ASSERT_TRUE(about.LoadString(IDS_ABOUTBOX));
    EXPECT_STREQ(about, "&Informazioni su Sagomario...");
    const VersionResource* version = ModuleResources::Version();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::vector<WORD>(version->fileVersion, version->fileVersion + 4), (std::vector<WORD>{1, 0, 0, 1}));
    EXPECT_STREQ(version->originalFilename, "Sagomario.exe");
}

TEST(MainDialog_Minimised, PaintsTheIconCentredInTheClientArea)
{
    // For a side of 20 the sum is 20 - 32 + 1 = -11, and -11 / 2 gives -5 in C++, where rounding
    // down would give -6. The icon then starts outside the area and is clipped on all sides.
    struct Case
    {
        // Side of the square client area in pixels.
        int client;
        // Left and top of the icon, the same on both axes.
        int at;
    };
    // (client - 32 + 1) / 2, truncated towards zero.
    const Case cases[] = {{36, 2}, {20, -5}, {33, 1}};
    GameWindow game;
    QWidget* window = game.Window();
    window->showMinimized();
    ASSERT_TRUE(IsIconic(window));
    const QImage icon = theApp.LoadIcon(IDR_MAINFRAME)->pixmap(32, 32).toImage();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.client);
        window->setFixedSize(test.client, test.client);
        QImage painted(test.client, test.client, QImage::Format_ARGB32);
        // Starting from transparent makes any pixel that the dialog leaves unpainted differ from
        // the opaque expected background.
        painted.fill(Qt::transparent);
        // The dialog's own paint: its controls stay out of the picture.
        window->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QImage expected(test.client, test.client, QImage::Format_ARGB32);
        expected.fill(window->palette().color(QPalette::Window));
        // The temporary painter ends with this statement, so the drawing is finished before the
        // images are compared.
        QPainter(&expected).drawImage(test.at, test.at, icon);
        EXPECT_EQ(painted, expected);
    }
}

TEST(MainDialog_QueryDragIcon, GivesTheApplicationIcon)
{
    GameWindow game;
    // The message's result is an integer carrying the icon handle, hence the cast back before
    // comparing.
    EXPECT_EQ(reinterpret_cast<HICON>(game.Dialog().SendMessage(WM_QUERYDRAGICON)), theApp.LoadIcon(IDR_MAINFRAME));
}
