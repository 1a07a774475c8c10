// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBoxes.h"
#include "TestDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Checks that MessageBox holds up its caller until the box is closed, and that it disables the
// owner if there is one but no other window. As the call blocks, each test first hands
// WhenMessageBoxShows a function that examines the box and closes it. What that function noted is
// checked after the call returns.
TEST(MessageBox_WithoutOwner, IsAnExclamationWithOneOkAndLeavesTheDialogUsable)
{
    TestDialog dialog;
    dialog.Create(IDD_TEST);
    bool returned = false;
    WhenMessageBoxShows([&](QMessageBox* box) {
        EXPECT_EQ(box->parentWidget(), nullptr);
        EXPECT_EQ(box->windowModality(), Qt::NonModal);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Sagomino!"));
        // The CR LF passed in arrives in Qt's text as a single line feed.
        EXPECT_EQ(box->text(), QStringLiteral("Fine del gioco.\n Punteggio Finale: 300"));
        EXPECT_TRUE(IsWindowEnabled(dialog.GetSafeHwnd()));
        QTest::mouseClick(dialog.Item(IDC_TEST_START), Qt::LeftButton);
        // Set only after MessageBox returns, so false here shows that the call is still waiting.
        EXPECT_FALSE(returned);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBox(nullptr, "Fine del gioco.\r\n Punteggio Finale: 300", "Sagomino!",
                         MB_OK | MB_ICONEXCLAMATION),
              IDOK);
    returned = true;
    EXPECT_EQ(dialog.clicks, std::vector<int>{IDC_TEST_START}) << "the dialog took the click meanwhile";
    EXPECT_EQ(ShownMessageBox(), nullptr);
    dialog.DestroyWindow();
}

TEST(MessageBox_WithOwner, DisablesTheOwnerWhileShown)
{
    TestDialog dialog;
    dialog.Create(IDD_TEST);
    bool ownerEnabled = true;
    WhenMessageBoxShows([&](QMessageBox* box) {
        ownerEnabled = IsWindowEnabled(dialog.GetSafeHwnd());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // With OK as the only button, Escape counts as OK.
    EXPECT_EQ(MessageBox(dialog.GetSafeHwnd(), "Testo", "Titolo", MB_OK), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(dialog.GetSafeHwnd()));
    dialog.DestroyWindow();
}
