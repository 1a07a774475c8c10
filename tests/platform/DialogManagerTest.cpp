// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Runs the dialog modally while the script acts on it from inside its loop.
INT_PTR RunModal(TestDialog& dialog, const std::function<void()>& script)
{
    // The timer is set before DoModal, which does not return until the dialog ends, and it fires
    // once the loop runs. The script has to see to it that the dialog ends, or the test stays in
    // the loop.
    QTimer::singleShot(0, script);
    return dialog.DoModal();
}

// Gives the widget the focus first, since the dialog manager decides by the focused control what a
// key does. A failed ASSERT leaves only this function: the script goes on, so an Escape after it
// can still end the dialog.
void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
}

// Ends a dialog that a key left open.
void EscapeIfStillOpen(TestDialog& dialog)
{
    // The handle is null once the window is destroyed, hence the order of the two tests. A hidden
    // window belongs to a dialog that has already ended.
    if (dialog.GetSafeHwnd() != nullptr && dialog.GetSafeHwnd()->isVisible())
        QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Escape);
}
} // namespace

// The result tells who closed the dialog. IDOK can only come from Enter itself, because the Escape
// sent afterwards would give IDCANCEL. On the start button Enter is a plain click that leaves the
// dialog open, so that row ends with IDCANCEL from the Escape and has one click noted.
TEST(DialogManager_Enter, ClicksTheFocusedPushButtonElseGivesOk)
{
    struct Case
    {
        const char* name;
        int focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        INT_PTR result;
        // The ids the dialog noted. Closing by Esci is expected to note none, which tells that row
        // from the start button's, as both end with IDCANCEL.
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"push button", IDC_TEST_START, Qt::Key_Return, Qt::NoModifier, IDCANCEL, {IDC_TEST_START}},
        {"Esci, the cancel button", IDCANCEL, Qt::Key_Return, Qt::NoModifier, IDCANCEL, {}},
        {"slider", IDC_TEST_SLIDER, Qt::Key_Return, Qt::NoModifier, IDOK, {}},
        {"radio button", IDC_TEST_RADIO1, Qt::Key_Return, Qt::NoModifier, IDOK, {}},
        {"edit box", IDC_TEST_EDIT, Qt::Key_Return, Qt::NoModifier, IDOK, {}},
        {"edit box, keypad Enter", IDC_TEST_EDIT, Qt::Key_Enter, Qt::KeypadModifier, IDOK, {}},
        {"multi-line edit box", IDC_TEST_LINES, Qt::Key_Return, Qt::NoModifier, IDOK, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new dialog for each row, so that clicks starts out empty.
        TestDialog dialog;
        const INT_PTR result = RunModal(dialog, [&] {
            Press(dialog.Item(test.focus), test.key, test.modifiers);
            EscapeIfStillOpen(dialog);
        });
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(dialog.clicks, test.clicks);
    }
}

// No Escape follows the act here, since each one has to end the dialog by itself. One that did not
// would leave DoModal running.
TEST(DialogManager_Keys, EscapeSpaceOnEsciAndTheCloseBoxCancel)
{
    struct Case
    {
        const char* name;
        std::function<void(TestDialog&)> act;
    };
    const Case cases[] = {
        {"Escape in an edit box", [](TestDialog& d) { Press(d.Item(IDC_TEST_EDIT), Qt::Key_Escape); }},
        {"Escape on the slider", [](TestDialog& d) { Press(d.Item(IDC_TEST_SLIDER), Qt::Key_Escape); }},
        {"space on Esci", [](TestDialog& d) { Press(d.Item(IDCANCEL), Qt::Key_Space); }},
        {"close box", [](TestDialog& d) { d.GetSafeHwnd()->close(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestDialog dialog;
        EXPECT_EQ(RunModal(dialog, [&] { test.act(dialog); }), IDCANCEL);
    }
}

TEST(DialogManager_Close, GoesThroughTheSystemCommandAsWindowsSendsIt)
{
    TestDialog dialog;
    RunModal(dialog, [&] { dialog.GetSafeHwnd()->close(); });
    // On Windows the close box sends WM_SYSCOMMAND with SC_CLOSE, and the closing follows from
    // that. Exactly one must be noted.
    EXPECT_EQ(dialog.systemCommands, std::vector<UINT>{SC_CLOSE});
}

TEST(DialogManager_Enter, ClicksTheDefaultPushButtonWhereNoPushButtonHasTheFocus)
{
    TestDialog dialog(IDD_TEST_DEFAULT);
    EXPECT_EQ(RunModal(dialog, [&] { Press(dialog.Item(IDC_TEST_EDIT), Qt::Key_Return); }), IDOK);

    TestDialog disabled(IDD_TEST_DEFAULT);
    bool stayedOpen = false;
    EXPECT_EQ(RunModal(disabled,
                       [&] {
                           disabled.Item(IDOK)->setEnabled(false);
                           Press(disabled.Item(IDC_TEST_EDIT), Qt::Key_Return);
                           // Noted before the Escape, which closes the window. The IDCANCEL
                           // expected below then comes from that Escape and not from Enter.
                           stayedOpen = disabled.GetSafeHwnd()->isVisible();
                           EscapeIfStillOpen(disabled);
                       }),
              IDCANCEL);
    EXPECT_TRUE(stayedOpen) << "a disabled default button does nothing";
}

// The owner's state lasts only as long as the modal loop, so the script notes it in local
// variables that are checked after DoModal. The start values are the opposite of what is expected,
// so a script that never ran fails the test.
TEST(DialogManager_DoModal, DisablesTheOwnerWithoutGreyingItAndEnablesItAfterwards)
{
    TestDialog owner;
    owner.Create(IDD_TEST);
    QWidget* start = owner.Item(IDC_TEST_START);
    TestDialog child(IDD_TEST_DEFAULT, &owner);
    bool ownerEnabled = true;
    bool startLooksEnabled = false;
    bool childEnabled = false;
    RunModal(child, [&] {
        ownerEnabled = IsWindowEnabled(owner.GetSafeHwnd());
        // Qt's setEnabled(false) on a window would disable its children as well and draw them
        // grey. The button has to stay enabled while its window counts as disabled.
        startLooksEnabled = start->isEnabled();
        childEnabled = IsWindowEnabled(child.GetSafeHwnd());
        // Must come before the Escape, which ends the child and with it the disabling of the
        // owner.
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClick(child.GetSafeHwnd(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(startLooksEnabled);
    EXPECT_TRUE(childEnabled);
    EXPECT_TRUE(owner.clicks.empty()) << "the owner took a click while disabled";
    EXPECT_EQ(child.GetSafeHwnd(), nullptr) << "DoModal destroys its window";

    EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
    // The same click as in the script, now accepted. This shows that the first one was lost to the
    // disabling and not to a button that does not work.
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(owner.clicks, std::vector<int>{IDC_TEST_START});
    // Opened with Create and not with DoModal, so nothing else in this test closes it.
    owner.DestroyWindow();
}

TEST(DialogManager_EndDialog, InsideInitDialogEndsBeforeTheLoop)
{
    struct EndingAtOnce : TestDialog
    {
        BOOL OnInitDialog() override
        {
            TestDialog::OnInitDialog();
            // No script runs here to end the dialog, so DoModal has to remember that it was ended
            // already, skip its loop and hand back the 42.
            EndDialog(42);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), 42);
}

namespace
{
// Takes the keys it is told to, and notes every key it is offered.
class KeyTakingDialog : public TestDialog
{
public:
    std::vector<WPARAM> taken;
    std::vector<MSG> offered;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Copied whole, since the MSG belongs to the caller.
        offered.push_back(*msg);
        // Only wParam is compared and not the kind of message, so the release of a taken key is
        // taken as well. TRUE stops the message here.
        return std::find(taken.begin(), taken.end(), msg->wParam) != taken.end();
    }
};
} // namespace

// The dialog sees a key before the control with the focus and before the dialog manager;
// what it takes goes no further, and what it leaves is handled as before.
TEST(DialogManager_PreTranslate, OffersEachKeyToTheDialogFirst)
{
    struct Case
    {
        const char* what;
        int focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The code Windows would give. Both Enter keys share VK_RETURN, but a digit differs by
        // place: the 2 of the main row is '2', the 3 of the key pad is VK_NUMPAD0 + 3.
        WPARAM virtualKey;
        bool take;
        // Whether the dialog is open right after the key, before any Escape. Return left on the
        // start button keeps it open too, since that click does not close it.
        bool stillOpen;
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"Return taken on a push button", IDC_TEST_START, Qt::Key_Return, Qt::NoModifier, VK_RETURN, true, true, {}},
        {"Return left on a push button", IDC_TEST_START, Qt::Key_Return, Qt::NoModifier, VK_RETURN, false, true,
         {IDC_TEST_START}},
        {"Return taken in an edit box", IDC_TEST_EDIT, Qt::Key_Return, Qt::NoModifier, VK_RETURN, true, true, {}},
        {"keypad Enter left in an edit box", IDC_TEST_EDIT, Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN, false, false,
         {}},
        {"a digit", IDC_TEST_SLIDER, Qt::Key_2, Qt::NoModifier, '2', true, true, {}},
        {"a digit of the key pad", IDC_TEST_SLIDER, Qt::Key_3, Qt::KeypadModifier, VK_NUMPAD0 + 3, true, true, {}},
        {"Escape left", IDC_TEST_RADIO1, Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, false, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        KeyTakingDialog dialog;
        if (test.take)
            dialog.taken.push_back(test.virtualKey);
        bool stillOpen = false;
        HWND focused = nullptr;
        RunModal(dialog, [&] {
            focused = dialog.Item(test.focus);
            Press(focused, test.key, test.modifiers);
            stillOpen = dialog.GetSafeHwnd()->isVisible();
            // No row takes Escape, so it still ends a dialog that the key left open.
            EscapeIfStillOpen(dialog);
        });
        // Stops here if nothing was offered, because front() of an empty vector is undefined.
        ASSERT_FALSE(dialog.offered.empty());
        // Only the first message is checked. The release and the Escape that closes the dialog may
        // follow it in the list.
        EXPECT_EQ(dialog.offered.front().message, UINT(WM_KEYDOWN));
        EXPECT_EQ(dialog.offered.front().wParam, test.virtualKey);
        EXPECT_EQ(dialog.offered.front().hwnd, focused) << "the control with the focus";
        EXPECT_EQ(stillOpen, test.stillOpen);
        EXPECT_EQ(dialog.clicks, test.clicks);
    }
}
