// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "Accessibility.h"
#include "ModelessDialog.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
struct OpenDialog : ModelessDialog<TestDialog>
{
    OpenDialog() : ModelessDialog(IDD_TEST) {}
};

QAccessibleInterface* Of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

std::vector<std::pair<QAccessible::Role, QString>> Children(QAccessibleInterface* parent)
{
    std::vector<std::pair<QAccessible::Role, QString>> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.emplace_back(parent->child(i)->role(), parent->child(i)->text(QAccessible::Name));
    return children;
}

void ExpectParentOfItsChildren(QAccessibleInterface* parent)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parent->indexOfChild(parent->child(i)), i);
        EXPECT_EQ(parent->child(i)->parent(), parent);
    }
}

QAccessibleInterface* Labelling(QAccessibleInterface* control)
{
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? nullptr : labels.first().first;
}
} // namespace

// A screen reader meets the dialog as a dialog named by its caption, and its controls in
// the template's order, though Qt stacks them the other way round; each control is named
// by its own text, or else by the nearest static text before it, its label.
TEST(Accessibility_Tree, TheDialogRoleCaptionAndTheControlsInTemplateOrderNamedAsOnWindows)
{
    OpenDialog open;
    QAccessibleInterface* dialog = Of(open.Window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "Prova");
    const std::vector<std::pair<QAccessible::Role, QString>> expected = {
        {QAccessible::Button, "Esci"},
        {QAccessible::Client, ""},
        {QAccessible::Slider, ""},
        {QAccessible::Button, "Start"},
        {QAccessible::Grouping, "Gruppo"},
        {QAccessible::StaticText, "HELP!"},
        {QAccessible::EditableText, "HELP!"},
    };
    EXPECT_EQ(Children(dialog), expected);
    ExpectParentOfItsChildren(dialog);
}

// A group box holds the controls lying inside it in the template, in its order, though
// they stay the dialog's widgets, which its layout places and its Tab key goes through.
TEST(Accessibility_Tree, AGroupBoxHoldsTheControlsInsideIt)
{
    OpenDialog open;
    QAccessibleInterface* dialog = Of(open.Window());
    QAccessibleInterface* group = dialog->child(4);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->text(QAccessible::Name), "Gruppo");
    const std::vector<std::pair<QAccessible::Role, QString>> framed = {
        {QAccessible::RadioButton, "Uno"},
        {QAccessible::RadioButton, "Due"},
        {QAccessible::RadioButton, "Tre"},
        {QAccessible::EditableText, ""},
    };
    EXPECT_EQ(Children(group), framed);
    ExpectParentOfItsChildren(group);
    EXPECT_EQ(group->parent(), dialog);
    EXPECT_EQ(Of(open.dialog.Item(IDC_TEST_RADIO2))->parent(), group);
    EXPECT_EQ(open.dialog.Item(IDC_TEST_RADIO2)->parentWidget(), open.Window())
        << "the widget stays the dialog's";
    EXPECT_TRUE(Of(open.dialog.Item(IDC_TEST_RADIO1))->actionInterface() != nullptr) << "still Qt's radio";
}

TEST(Accessibility_Tree, LabelsAndReadOnlyStateAsOnWindows)
{
    OpenDialog open;

    QAccessibleInterface* lines = Of(open.dialog.Item(IDC_TEST_LINES));
    QAccessibleInterface* label = Labelling(lines);
    ASSERT_NE(label, nullptr) << "the static text before it is its label";
    EXPECT_EQ(label->text(QAccessible::Name), "HELP!");
    EXPECT_EQ(Labelling(Of(open.dialog.Item(IDC_TEST_EDIT))), nullptr) << "no static text before it";
    EXPECT_TRUE(lines->state().readOnly);
}

// A program may name a control otherwise, and give a label to one that comes before it;
// the label then names that one alone.
TEST(Accessibility_Tree, AProgramsNamesDescriptionsAndLabelsTakeThePlaceOfTheTemplates)
{
    OpenDialog open;
    QWidget* slider = open.dialog.Item(IDC_TEST_SLIDER);
    QWidget* lines = open.dialog.Item(IDC_TEST_LINES);
    SetAccessibleLabel(::FindWindowEx(open.Window(), nullptr, "Static", "help!"), slider);
    EXPECT_EQ(Of(slider)->text(QAccessible::Name), "HELP!");
    ASSERT_NE(Labelling(Of(slider)), nullptr);
    EXPECT_EQ(Labelling(Of(slider))->text(QAccessible::Name), "HELP!");
    EXPECT_EQ(Labelling(Of(lines)), nullptr);
    EXPECT_EQ(Of(lines)->text(QAccessible::Name), "");

    SetAccessibleName(lines, "Righe");
    SetAccessibleDescription(slider, "Vale \xE8 300");
    EXPECT_EQ(Of(lines)->text(QAccessible::Name), "Righe");
    EXPECT_EQ(Of(slider)->text(QAccessible::Description), QString::fromUtf8("Vale è 300"));
    EXPECT_EQ(::FindWindowEx(open.Window(), nullptr, "Edit", "HELP!"), nullptr) << "the class counts";
    EXPECT_EQ(::FindWindowEx(open.Window(), nullptr, "Button", nullptr), open.dialog.Item(IDCANCEL))
        << "the template's first button";
}

// A read-only field is a text that a screen reader reads but never offers to edit.
TEST(Accessibility_ReadOnlyEdit, IsReadableTextNeitherEditableNorOfferingToEdit)
{
    OpenDialog open;
    QWidget* edit = open.dialog.Item(IDC_TEST_EDIT);
    ::SetWindowText(edit, "Volpe");
    QAccessibleInterface* field = Of(edit);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().readOnly);
    EXPECT_FALSE(field->state().editable);
    EXPECT_EQ(field->editableTextInterface(), nullptr);
    EXPECT_EQ(field->text(QAccessible::Value), "Volpe");
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, 5), "Volpe");
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::WordBoundary, &start, &end), "Volpe");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 5));
    EXPECT_TRUE(edit->rect().contains(edit->mapFromGlobal(text->characterRect(0).center())));
    const QRect fourth = text->characterRect(3);
    EXPECT_EQ(text->offsetAtPoint(QPoint(fourth.left() + 1, fourth.center().y())), 3);
    EXPECT_EQ(field->parent()->text(QAccessible::Name), "Gruppo");
}

// What the dialog announces is a notification, its last accessible child, whose name
// and description are the announcement's.
TEST(Accessibility_Announcer, IsANotificationOfTheDialogSayingTheLastAnnouncement)
{
    OpenDialog open;
    AnnounceToScreenReader(open.Window(), "Risposta Esatta!", "Punteggio: 300.");
    AnnounceToScreenReader(open.Window(), "Domanda 2", "Risposta 1: T\xE8.");
    QAccessibleInterface* dialog = Of(open.Window());
    QAccessibleInterface* last = dialog->child(dialog->childCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), QAccessible::Notification);
    EXPECT_EQ(last->text(QAccessible::Name), "Domanda 2");
    EXPECT_EQ(last->text(QAccessible::Description), QString::fromUtf8("Risposta 1: Tè."));
    EXPECT_EQ(last->parent(), dialog);
    EXPECT_EQ(dialog->indexOfChild(last), dialog->childCount() - 1);
}

// A screen reader keeps what it learnt of an object by its identifier: a window made
// after another was destroyed must not come under one of the destroyed window's.
TEST(Accessibility_Identifiers, AreNotHandedOutAgainAfterAWindowIsDestroyed)
{
    OpenDialog before;
    std::set<QAccessible::Id> gone;
    {
        OpenDialog first;
        QAccessibleInterface* dialog = Of(first.Window());
        gone.insert(QAccessible::uniqueId(dialog));
        for (int i = 0; i < dialog->childCount(); ++i)
            gone.insert(QAccessible::uniqueId(dialog->child(i)));
    }
    OpenDialog second;
    QAccessibleInterface* dialog = Of(second.Window());
    EXPECT_EQ(gone.count(QAccessible::uniqueId(dialog)), 0u);
    for (int i = 0; i < dialog->childCount(); ++i)
        EXPECT_EQ(gone.count(QAccessible::uniqueId(dialog->child(i))), 0u) << i;
    AnnounceToScreenReader(before.Window(), "Domanda 1", "");
    QAccessibleInterface* earlier = Of(before.Window());
    EXPECT_EQ(gone.count(QAccessible::uniqueId(earlier->child(earlier->childCount() - 1))), 0u)
        << "an announcer made late";
}

// Without the answering of the accessibility bus, which only a screen reader's session
// has, the pause is a plain sleep: nothing is handled meanwhile.
TEST(Accessibility_Pause, HandlesNothingElseWhileItSleeps)
{
    OpenDialog open;
    bool handled = false;
    QMetaObject::invokeMethod(qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    SleepAnsweringScreenReader(200);
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_FALSE(handled) << "a queued call waits for the pause to end";
    QApplication::processEvents();
    EXPECT_TRUE(handled);
}
