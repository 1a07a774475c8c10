// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "ModelessDialog.h"

#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "DisplaySurface.h"
#include "ResourceScript.h"
#include "Trackbar.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Checks that a dialog template becomes a Qt window with the place, size, kind and order of
// controls that Windows would give it. The first tests settle the dialog units and the font. The
// later ones rely on them: they open the dialog, work out the units from the window's own font,
// and compare each widget with the template's data. Expected sizes therefore follow the font in
// use and are not fixed pixel numbers.
struct OpenDialog : ModelessDialog<TestDialog>
{
    explicit OpenDialog(UINT id = IDD_TEST) : ModelessDialog(id) {}
};
} // namespace

TEST(DialogUnits_BaseUnits, AreTheAverageLetterWidthAndTheHeightOfTheFont)
{
    for (int points : {8, 10, 14}) {
        SCOPED_TRACE(points);
        QFont font(QStringLiteral("DejaVu Sans"), points);
        const QFontMetrics metrics(font);
        const double letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const DialogUnits units(font);
        // The average over 52 letters, rounded to the nearest pixel: a width of 391 gives 7.52 and
        // so 8, where integer division would give 7.
        EXPECT_EQ(units.BaseX(), int(std::lround(letters / 52)));
        EXPECT_EQ(units.BaseY(), metrics.height());
        // x·cx/4 and y·cy/8, rounded.
        EXPECT_EQ(units.Map(231, 241, 50, 14),
                  QRect(int(std::lround(231.0 * units.BaseX() / 4)), int(std::lround(241.0 * units.BaseY() / 8)),
                        int(std::lround(50.0 * units.BaseX() / 4)), int(std::lround(14.0 * units.BaseY() / 8))));
    }
}

TEST(DialogUnits_FontOf, ShellDialogFontIsTheDesktopSansSerifAtTheTemplatesSize)
{
    const DialogTemplate* dialog = ModuleResources::FindDialog(IDD_TEST);
    ASSERT_NE(dialog, nullptr);
    const QFont font = DialogUnits::FontOf(*dialog);
    // Compared with the desktop's general font and not with a fixed name, so that the test does
    // not depend on the fonts installed.
    EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
}

TEST(DialogTemplate_Create, PlacesEveryControlInDialogUnitsOfTheDialogFont)
{
    OpenDialog open;
    const DialogTemplate* dialog = ModuleResources::FindDialog(IDD_TEST);
    const DialogUnits units(open.Window()->font());
    EXPECT_EQ(open.Window()->size(), units.Map(288, 262));
    EXPECT_EQ(open.Window()->minimumSize(), open.Window()->maximumSize()) << "a modal frame is not resizable";
    EXPECT_EQ(open.Window()->windowTitle(), QStringLiteral("Prova"));
    for (std::size_t i = 0; i < dialog->controlCount; ++i) {
        const DialogControl& control = dialog->controls[i];
        // Controls that no code addresses share this id, so looking one up by it could find
        // another one.
        if (control.id == IDC_STATIC)
            continue;
        SCOPED_TRACE(control.id);
        QWidget* widget = open.dialog.Item(control.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), units.Map(control.x, control.y, control.cx, control.cy));
    }
}

TEST(DialogTemplate_Create, MakesTheControlOfEachClassAndStyle)
{
    OpenDialog open;
    EXPECT_NE(qobject_cast<QPushButton*>(open.dialog.Item(IDCANCEL)), nullptr);
    auto* frame = qobject_cast<DisplaySurface*>(open.dialog.Item(IDC_TEST_FRAME));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Edge(), 2) << "client edge";
    auto* slider = qobject_cast<Trackbar*>(open.dialog.Item(IDC_TEST_SLIDER));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    EXPECT_NE(qobject_cast<QRadioButton*>(open.dialog.Item(IDC_TEST_RADIO1)), nullptr);
    auto* edit = qobject_cast<QLineEdit*>(open.dialog.Item(IDC_TEST_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    auto* lines = qobject_cast<QPlainTextEdit*>(open.dialog.Item(IDC_TEST_LINES));
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isReadOnly());
    EXPECT_EQ(lines->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Found by its class, and the only one, so no id is needed.
    const auto boxes = open.Window()->findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->title(), QStringLiteral("Gruppo"));
}

TEST(DialogTemplate_Order, TabFollowsTheTemplateThroughTheTabStopsOnly)
{
    OpenDialog open;
    // Qt gives the keyboard focus only to a widget of the active window.
    QApplication::setActiveWindow(open.Window());
    // Esci stands at both ends because Tab goes from the last stop back to the first. The
    // read-only edit boxes are stops, the radio buttons are not.
    const std::vector<int> expected = {IDCANCEL, IDC_TEST_SLIDER, IDC_TEST_START, IDC_TEST_EDIT, IDC_TEST_LINES, IDCANCEL};
    EXPECT_EQ(open.Window()->focusWidget(), open.dialog.Item(IDCANCEL));
    for (std::size_t i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // The key goes to whichever control has the focus by now. That includes the multi-line
        // edit box, which must pass Tab on and not keep it.
        QTest::keyClick(open.Window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(open.Window()->focusWidget(), open.dialog.Item(expected[i]));
    }
}

TEST(DialogTemplate_Order, EarlierControlsLieOnTopOfLaterOnes)
{
    OpenDialog open;
    // The group box comes after the radio buttons and the edit box it frames, and
    // lets clicks through besides.
    for (int id : {IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO3, IDC_TEST_EDIT}) {
        SCOPED_TRACE(id);
        QWidget* control = open.dialog.Item(id);
        // childAt gives the topmost child that takes the mouse at a point. It expects window
        // coordinates, and geometry() is relative to the parent, so the two agree only for direct
        // children of the window.
        EXPECT_EQ(open.Window()->childAt(control->geometry().center()), control);
    }
}

TEST(DialogTemplate_Open, FirstTabStopHasTheFocusAndInitDialogRanOnce)
{
    OpenDialog open;
    EXPECT_EQ(open.dialog.initDialogs, 1);
    EXPECT_TRUE(open.Window()->isVisible()) << "WS_VISIBLE";
    EXPECT_EQ(open.Window()->focusWidget(), open.dialog.Item(IDCANCEL));
    EXPECT_EQ(open.dialog.slider.GetSafeHwnd(), open.dialog.Item(IDC_TEST_SLIDER)) << "DDX_Control";
}

TEST(DialogTemplate_Create, UnknownTemplateCreatesNothing)
{
    TestDialog dialog(9999);
    ::testing::internal::CaptureStderr();
    // -1 is what DoModal gives on Windows when the dialog cannot be created, and it differs from
    // IDOK and IDCANCEL. OnInitDialog must not run, as there is no window to prepare.
    EXPECT_EQ(dialog.DoModal(), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dialog.initDialogs, 0);
    // A template missing from the resources is the program's fault, and says so.
    EXPECT_NE(said.find("no dialog template 9999"), std::string::npos) << said;
}
