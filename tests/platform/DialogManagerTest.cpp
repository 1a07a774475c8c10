#include "TestDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Runs the dialog modally while the script acts on it from inside its loop.
INT_PTR RunModal(TestDialog& dialog, const std::function<void()>& script)
{
    QTimer::singleShot(0, script);
    return dialog.DoModal();
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    QTest::keyClick(widget, key, modifiers);
}

// Ends a dialog that a key left open.
void EscapeIfStillOpen(TestDialog& dialog)
{
    if (dialog.GetSafeHwnd() != nullptr && dialog.GetSafeHwnd()->isVisible())
        QTest::keyClick(dialog.GetSafeHwnd(), Qt::Key_Escape);
}
} // namespace

TEST(DialogManager_Enter, ClicksTheFocusedPushButtonElseGivesOk)
{
    struct Case
    {
        const char* name;
        int focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        INT_PTR result;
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
        TestDialog dialog;
        const INT_PTR result = RunModal(dialog, [&] {
            Press(dialog.Item(test.focus), test.key, test.modifiers);
            EscapeIfStillOpen(dialog);
        });
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(dialog.clicks, test.clicks);
    }
}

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
                           stayedOpen = disabled.GetSafeHwnd()->isVisible();
                           EscapeIfStillOpen(disabled);
                       }),
              IDCANCEL);
    EXPECT_TRUE(stayedOpen) << "a disabled default button does nothing";
}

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
        startLooksEnabled = start->isEnabled();
        childEnabled = IsWindowEnabled(child.GetSafeHwnd());
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClick(child.GetSafeHwnd(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(startLooksEnabled);
    EXPECT_TRUE(childEnabled);
    EXPECT_TRUE(owner.clicks.empty()) << "the owner took a click while disabled";
    EXPECT_EQ(child.GetSafeHwnd(), nullptr) << "DoModal destroys its window";

    EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(owner.clicks, std::vector<int>{IDC_TEST_START});
    owner.DestroyWindow();
}

TEST(DialogManager_EndDialog, InsideInitDialogEndsBeforeTheLoop)
{
    struct EndingAtOnce : TestDialog
    {
        BOOL OnInitDialog() override
        {
            TestDialog::OnInitDialog();
            EndDialog(42);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), 42);
}
