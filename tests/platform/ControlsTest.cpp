// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "ModelessDialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks that dialog controls answer Win32-style calls as Windows controls do, although they are
// Qt widgets underneath. The control tests open a fresh modeless dialog, act on it from one side,
// by a Qt mouse click or by a message, and read the result from the other side. The dispatch tests
// at the end follow a message from the C++ object's map to its base class or to the control
// itself, and check what stays attached once the window is gone.
struct OpenDialog : ModelessDialog<TestDialog>
{
    OpenDialog() : ModelessDialog(IDD_TEST) {}
    // The cast gives null when the id belongs to another kind of control, so pass radio button ids
    // only.
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(dialog.Item(id)); }
};

// maxCount is the size of the buffer with its terminator, so at most maxCount - 1 characters come
// back. It must be at least 1, because the terminator is read even for an empty text.
std::string ItemText(HWND dialog, int id, int maxCount = 260)
{
    // Filled with 'x' and not with zeros, so that a terminator GetDlgItemText failed to write
    // shows up in the check below.
    std::string buffer(std::size_t(maxCount), 'x');
    const UINT copied = GetDlgItemText(dialog, id, buffer.data(), maxCount);
    EXPECT_EQ(buffer[copied], '\0');
    return buffer.substr(0, copied);
}
} // namespace

TEST(Controls_RadioButtons, AreOneAutomaticGroupWithoutTabStop)
{
    OpenDialog open;
    QTest::mouseClick(open.Radio(IDC_TEST_RADIO1), Qt::LeftButton);
    QTest::mouseClick(open.Radio(IDC_TEST_RADIO2), Qt::LeftButton);
    EXPECT_FALSE(open.Radio(IDC_TEST_RADIO1)->isChecked());
    EXPECT_TRUE(open.Radio(IDC_TEST_RADIO2)->isChecked());
    // One notification for each click, in order; the first button losing its check mark adds none.
    EXPECT_EQ(open.dialog.clicks, (std::vector<int>{IDC_TEST_RADIO1, IDC_TEST_RADIO2}));
    EXPECT_EQ(SendMessage(open.Radio(IDC_TEST_RADIO2), BM_GETCHECK, 0, 0), LRESULT(BST_CHECKED));
    // Anywhere in the button's rectangle, as on Windows, not only on its text.
    QRadioButton* third = open.Radio(IDC_TEST_RADIO3);
    QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, QPoint(third->width() - 2, third->height() / 2));
    EXPECT_TRUE(third->isChecked());
    for (int id : {IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO3}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(open.Radio(id)->focusPolicy() & Qt::TabFocus);
    }
}

TEST(Controls_RadioButtons, UncheckingTheCheckedOneLeavesNoneChecked)
{
    OpenDialog open;
    QTest::mouseClick(open.Radio(IDC_TEST_RADIO2), Qt::LeftButton);
    // In an exclusive group Qt ignores setChecked(false) on the checked button, so BM_SETCHECK has
    // to get round that rule for the second button here.
    for (int id : {IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO3})
        SendMessage(open.Radio(id), BM_SETCHECK, BST_UNCHECKED, 0);
    for (int id : {IDC_TEST_RADIO1, IDC_TEST_RADIO2, IDC_TEST_RADIO3}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(open.Radio(id)->isChecked());
    }
    // Still one group afterwards.
    QTest::mouseClick(open.Radio(IDC_TEST_RADIO1), Qt::LeftButton);
    QTest::mouseClick(open.Radio(IDC_TEST_RADIO3), Qt::LeftButton);
    EXPECT_FALSE(open.Radio(IDC_TEST_RADIO1)->isChecked());
    EXPECT_TRUE(open.Radio(IDC_TEST_RADIO3)->isChecked());
}

TEST(Controls_Texts, CrossIntoQtAsWindows1252AndComeBackByteForByte)
{
    OpenDialog open;
    // 0xE8 is è in Windows-1252. Read as UTF-8 it would be an incomplete sequence and the letter
    // would be lost.
    SetDlgItemText(open.Window(), IDC_TEST_EDIT, "Caff\xE8");
    EXPECT_EQ(qobject_cast<QLineEdit*>(open.dialog.Item(IDC_TEST_EDIT))->text(), QString::fromUtf8("Caffè"));
    std::string every;
    // Zero is left out because it would end the C string. The 255 others include CR, LF and the
    // five values to which Windows-1252 gives no character, and all must survive the way through
    // QString.
    for (int byte = 1; byte < 256; ++byte)
        every += char(byte);
    SetDlgItemText(open.Window(), IDC_TEST_EDIT, every.c_str());
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_EDIT), every);
    EXPECT_EQ(GetWindowTextLength(open.dialog.Item(IDC_TEST_EDIT)), 255);
}

TEST(Controls_Texts, GetDlgItemTextKeepsAtMostOneLessThanTheBuffer)
{
    OpenDialog open;
    const std::string text(300, 'a');
    SetDlgItemText(open.Window(), IDC_TEST_EDIT, text.c_str());
    // Of the 300 letters 259 fit into 260 bytes, the last byte being the terminator. A buffer of
    // one has room for the terminator alone.
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_EDIT), std::string(259, 'a'));
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_EDIT, 1), "");
    SetDlgItemText(open.Window(), IDC_TEST_EDIT, "");
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_EDIT), "");
}

TEST(Controls_MultiLineEdit, AppendsAtTheEndCountingLineBreaksAsCrLf)
{
    OpenDialog open;
    HWND lines = open.dialog.Item(IDC_TEST_LINES);
    for (const char* line : {"prima riga\r\n", "\xE8 la seconda\r\n", "\r\n"}) {
        // An empty selection at the very end turns the replacement into an append. After the first
        // line the length is 12, ten letters and CR LF, while Qt's own text has 11 characters, so
        // EM_SETSEL has to convert the position.
        const int length = GetWindowTextLength(lines);
        SendMessage(lines, EM_SETSEL, WPARAM(length), length);
        SendMessage(lines, EM_SCROLLCARET, 0, 0);
        SendMessage(lines, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
    }
    const std::string expected = "prima riga\r\n\xE8 la seconda\r\n\r\n";
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_LINES), expected);
    // 12 + 14 + 2 = 28 characters with CR LF; Qt's text, compared with the caret below, has 25.
    EXPECT_EQ(GetWindowTextLength(lines), int(expected.size()));
    auto* edit = qobject_cast<QPlainTextEdit*>(lines);
    EXPECT_EQ(edit->textCursor().position(), edit->toPlainText().size()) << "the caret stands at the end";
    // The FALSE passed with EM_REPLACESEL means that the change cannot be undone.
    EXPECT_FALSE(edit->document()->isUndoAvailable());
}

TEST(Controls_MultiLineEdit, SelectionInTheMiddleIsReplaced)
{
    OpenDialog open;
    HWND lines = open.dialog.Item(IDC_TEST_LINES);
    SetWindowText(lines, "ab\r\ncd");
    // Windows positions: a=0 b=1 CR=2 LF=3 c=4.
    SendMessage(lines, EM_SETSEL, 4, 5);
    // The same selection is 3 to 4 in Qt's text, where the break is one character. Taken over
    // unconverted, 4 to 5 would replace the d and give "cX".
    SendMessage(lines, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("X"));
    EXPECT_EQ(ItemText(open.Window(), IDC_TEST_LINES), "ab\r\nXd");
}

TEST(MessageMap_Dispatch, UnhandledMessagesReachTheControlsOwnClass)
{
    OpenDialog open;
    // The slider is attached to a CSliderCtrl, whose map handles nothing.
    open.dialog.slider.SetRange(0, 300);
    open.dialog.slider.SendMessage(TBM_SETPOS, TRUE, 250);
    EXPECT_EQ(open.dialog.slider.SendMessage(TBM_GETPOS), 250);
    EXPECT_EQ(CWnd::FromHandlePermanent(open.dialog.Item(IDC_TEST_SLIDER)), &open.dialog.slider);
    // A control without an object gets a temporary one of the same window.
    EXPECT_EQ(open.dialog.GetDlgItem(IDC_TEST_EDIT)->GetSafeHwnd(), open.dialog.Item(IDC_TEST_EDIT));
}

TEST(MessageMap_Dispatch, BaseClassEntriesServeWhatTheClassLeavesOut)
{
    TestDialog dialog;
    // IDOK is in the dialog base class's map only.
    QTimer::singleShot(0, [&] { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    // DoModal returns only when the dialog ends, so the command above has to come from a timer
    // that fires inside its loop.
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(MessageMap_Dispatch, ADestroyedWindowLeavesItsObjectDetached)
{
    TestDialog dialog;
    dialog.Create(IDD_TEST);
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    // The slider's widget goes with its parent, so the member attached to it must let go too, or
    // it would keep a handle to a deleted widget.
    EXPECT_EQ(dialog.slider.GetSafeHwnd(), nullptr);
}
