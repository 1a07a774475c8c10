// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "ModelessDialog.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks the window menu: which items a dialog's styles give it, what choosing one does, and which
// clicks and keys open it. The tests append items through the dialog and read the menu back from
// the window, so both must reach the same menu. A chosen item travels as a system command to the
// dialog, which records it and hands it to the default handling, and the tests then look at the
// window's state.
struct OpenDialog : ModelessDialog<TestDialog>
{
    explicit OpenDialog(UINT id = IDD_TEST) : ModelessDialog(id) {}
    QMenu* Menu() const { return GetSystemMenu(Window(), FALSE); }
};

// Separators become "-", so that one comparison covers the items, their order and their grouping.
QStringList Texts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Finds an item by the command in its data, whatever its text. Separators are skipped because data
// that was never set reads as 0. The result is null if no item matches, and callers trigger it
// unchecked.
QAction* Command(QMenu* menu, UINT command)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toUInt() == command)
            return action;
    }
    return nullptr;
}

// Hides the menu first, so that one left open does not count, and again at the end. The event is
// delivered before sendEvent returns, so visibility can be read at once.
bool RightClickOpensMenu(OpenDialog& open, QWidget* target, QPoint at)
{
    open.Menu()->hide();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    const bool shown = open.Menu()->isVisible();
    open.Menu()->hide();
    return shown;
}
} // namespace

TEST(SystemMenu_Items, AreTheStandardOnesTheStylesAllowThenTheAppendedOnes)
{
    OpenDialog open;
    ASSERT_NE(open.Menu(), nullptr);
    EXPECT_EQ(Texts(open.Menu()), QStringList({"Riduci a icona", "Ingrandisci", "-", "Chiudi"}));
    CMenu* menu = open.dialog.GetSystemMenu(FALSE);
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_TEST_MENU));
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_TEST_COMMAND, text);
    EXPECT_EQ(Texts(open.Menu()),
              QStringList({"Riduci a icona", "Ingrandisci", "-", "Chiudi", "-", "&Comando di prova"}));

    // This template has neither a minimise nor a maximise box, so those items and their separator
    // are absent.
    OpenDialog plain(IDD_TEST_DEFAULT);
    EXPECT_EQ(Texts(plain.Menu()), QStringList({"Chiudi"}));
}

TEST(SystemMenu_Choice, SendsItsCommandAndTheDefaultCarriesOutTheStandardOnes)
{
    OpenDialog open;
    open.dialog.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, IDM_TEST_COMMAND, "Prova");
    Command(open.Menu(), IDM_TEST_COMMAND)->trigger();
    // The default handling must leave an identifier it does not know without effect on the window.
    EXPECT_FALSE(open.Window()->isMinimized());
    EXPECT_TRUE(open.Window()->isVisible());

    Command(open.Menu(), SC_MAXIMIZE)->trigger();
    EXPECT_TRUE(open.Window()->isMaximized());
    EXPECT_GT(open.Window()->maximumWidth(), open.Window()->minimumWidth()) << "free to grow";
    SendMessage(open.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(open.Window()->isMaximized());
    EXPECT_EQ(open.Window()->maximumSize(), open.Window()->minimumSize());

    Command(open.Menu(), SC_MINIMIZE)->trigger();
    EXPECT_TRUE(IsIconic(open.Window()));

    Command(open.Menu(), SC_CLOSE)->trigger();
    EXPECT_FALSE(open.Window()->isVisible()) << "the cancel command ended the dialog";
    // The restore was sent as a message, not chosen from the menu, yet it stands in its place:
    // both ways reach the same handler.
    EXPECT_EQ(open.dialog.systemCommands,
              (std::vector<UINT>{IDM_TEST_COMMAND, SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE, SC_CLOSE}));
}

TEST(SystemMenu_PopUp, OnARightClickOnTheBackgroundOnly)
{
    OpenDialog open;
    QWidget* start = open.dialog.Item(IDC_TEST_START);
    // No control of the template begins before 7 units across or 6 down, so this point is bare
    // background.
    EXPECT_TRUE(RightClickOpensMenu(open, open.Window(), QPoint(3, 3)));
    EXPECT_FALSE(RightClickOpensMenu(open, start, start->rect().center())) << "on a button";
    // Labels and frames let the click through to the background.
    QWidget* frame = open.dialog.Item(IDC_TEST_FRAME);
    EXPECT_TRUE(RightClickOpensMenu(open, open.Window(), frame->geometry().center()));
}

// The window manager takes Alt+Space for itself: the context menu's keys open the window
// menu too, its first item marked, where the arrow keys start.
TEST(SystemMenu_PopUp, OnShiftF10AndTheMenuKey)
{
    OpenDialog open;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        // The key goes to a button, not to the window, so the menu must open whichever control has
        // the focus.
        QTest::keyClick(open.dialog.Item(IDC_TEST_START), key, modifiers);
        EXPECT_TRUE(open.Menu()->isVisible());
        EXPECT_EQ(open.Menu()->activeAction(), open.Menu()->actions().value(0));
        // Hidden again, so that the next key has to open it itself.
        open.Menu()->hide();
    }
    QTest::keyClick(open.dialog.Item(IDC_TEST_START), Qt::Key_F10);
    EXPECT_FALSE(open.Menu()->isVisible()) << "F10 alone is not the menu's";
}

TEST(SystemMenu_PopUp, OnAltSpace)
{
    OpenDialog open;
    // The key is delivered straight to the field, so no window manager can take it first.
    QTest::keyClick(open.dialog.Item(IDC_TEST_EDIT), Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(open.Menu()->isVisible());
    open.Menu()->hide();
}
