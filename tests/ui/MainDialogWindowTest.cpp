// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "Sagomario.h"
#include "Splash.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Drives the main dialog with key presses and window messages, and checks how it ends, what its
// window menu does and how the application starts it. DoModal and InitInstance hold their caller
// until the dialog closes, so the scripts run from 20 ms timers that fire inside the modal loop.
// Such a script has to end the dialog itself, or the call never returns. What it sees goes into
// locals that are checked after the loop.
bool AnyGameWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("Sagomino!") && window->isVisible())
            return true;
    }
    return false;
}

// Runs the dialog modally as the application does; the script acts once it shows.
INT_PTR RunModal(CSagomarioDlg& dialog, const std::function<void()>& script)
{
    SplashDismisser dismisser;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &dialog, script] {
        if (dialog.GetSafeHwnd() == nullptr || !dialog.GetSafeHwnd()->isVisible())
            return;
        // Stopped before the script runs, because a script that runs events would otherwise let
        // the next tick start it again. The timer is still emitting here, so it is deleted later,
        // not at once.
        poll->stop();
        poll->deleteLater();
        script();
    });
    poll->start(20);
    return dialog.DoModal();
}

void Press(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}
} // namespace

TEST(MainDialog_Keys, EnterEndsTheDialogUnlessAPushButtonHoldsTheFocus)
{
    struct Case
    {
        const char* name;
        int focus;
        Qt::Key key;
        INT_PTR result;
    };
    // Enter on the Esci button clicks that button, while in the slider or a text box it falls
    // through to IDOK. Key_Return is the main key and Key_Enter the one on the keypad.
    const Case cases[] = {
        {"Enter on Esci", IDCANCEL, Qt::Key_Return, IDCANCEL},
        {"space on Esci", IDCANCEL, Qt::Key_Space, IDCANCEL},
        {"Escape", IDC_EDIT_RISPOSTA1, Qt::Key_Escape, IDCANCEL},
        {"Enter on the slider", IDC_SLIDER_HELP, Qt::Key_Return, IDOK},
        {"Enter in an answer box", IDC_EDIT_RISPOSTA2, Qt::Key_Return, IDOK},
        {"Enter in the message box", IDC_EDIT_MESSAGGIO, Qt::Key_Enter, IDOK},
    };
    QuizFolder folder(QuizFolder::WorkingDirectory);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CSagomarioDlg dialog;
        EXPECT_EQ(RunModal(dialog,
                           [&] {
                               QWidget* window = dialog.GetSafeHwnd();
                               if (test.focus != 0)
                                   ::GetDlgItem(window, test.focus)->setFocus();
                               // Sent to the focused control, not to the window, so that the
                               // control gets the key first.
                               Press(window->focusWidget(), test.key);
                           }),
                  test.result);
    }
}

TEST(MainDialog_Keys, EnterOnAFocusedPushButtonClicksIt)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    // A game starts only from a catalogue.
    folder.WriteCatalogue({Question{"q.png", {"Uno", "Due", "Tre"}, "Uno"}});
    WatchedDlg dialog;
    bool started = false;
    bool stillOpen = false;
    RunModal(dialog, [&] {
        QWidget* start = ::GetDlgItem(dialog.GetSafeHwnd(), IDC_BTN_START);
        start->setFocus();
        Press(start, Qt::Key_Return);
        started = ::GetDlgItem(dialog.GetSafeHwnd(), IDC_BTN_GO)->isEnabled();
        stillOpen = dialog.GetSafeHwnd()->isVisible();
        // The game has started but the modal loop still runs; Escape lets RunModal return.
        Press(start, Qt::Key_Escape);
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(stillOpen);
}

TEST(MainDialog_SystemMenu, AboutEntryAfterTheStandardOnes)
{
    GameWindow game;
    QMenu* menu = GetSystemMenu(game.Window(), FALSE);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // Fatal, since the separator is read at size() - 2.
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    QAction* about = actions.back();
    EXPECT_EQ(about->text(), QStringLiteral("&Informazioni su Sagomario..."));
    EXPECT_EQ(about->data().toUInt(), UINT(IDM_ABOUTBOX));
    about->trigger();
    EXPECT_EQ(game.Dialog().aboutBoxes, 1);
}

TEST(MainDialog_SystemMenu, CommandsSixteenToThirtyOneOpenTheAboutBoxOthersTheDefault)
{
    struct Case
    {
        UINT command;
        bool about;
    };
    // These commands differ only in the low four bits, which WM_SYSCOMMAND reserves for the
    // system: 31 & 0xFFF0 is 16, but 15 gives 0 and 32 stays 32. 0x0110 shares only its low byte
    // with 16.
    const Case cases[] = {{16, true}, {17, true}, {31, true}, {15, false}, {32, false}, {0x0110, false}};
    GameWindow game;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        // One dialog serves all the cases, so each compares the growth of the count.
        const int before = game.Dialog().aboutBoxes;
        game.Dialog().SendMessage(WM_SYSCOMMAND, test.command, 0);
        EXPECT_EQ(game.Dialog().aboutBoxes - before, test.about ? 1 : 0);
    }
    game.Dialog().SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(game.Window())) << "carried out by the default processing";
    // One each for 16, 17 and 31; minimising adds none.
    EXPECT_EQ(game.Dialog().aboutBoxes, 3);
}

TEST(MainDialog_SystemMenu, CloseEndsTheDialog)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    CSagomarioDlg dialog;
    EXPECT_EQ(RunModal(dialog, [&] { dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }), IDCANCEL);
}

TEST(SagomarioApp_InitInstance, ShowsTheIntroThenTheDialogAndReturnsFalse)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WritePng(folder, "intro.jpeg", cv::Mat(120, 200, CV_8UC3, cv::Scalar(0, 200, 255)));
    // Starts as true so that the check below fails if the callback never ran.
    bool dialogShownDuringIntro = true;
    bool mainWindowWasTheDialog = false;
    SplashDismisser dismisser([&] { dialogShownDuringIntro = AnyGameWindowShown(); });
    auto* poll = new QTimer;
    // InitInstance makes the dialog itself, so the test can find it only by its window.
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (!AnyGameWindowShown())
            return;
        poll->stop();
        poll->deleteLater();
        CWnd* main = AfxGetMainWnd();
        mainWindowWasTheDialog = dynamic_cast<CSagomarioDlg*>(main) != nullptr;
        Press(main->GetSafeHwnd()->focusWidget(), Qt::Key_Escape);
    });
    poll->start(20);
    // FALSE tells MFC not to enter the main message loop; the modal dialog has already run.
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(dismisser.Dismissed());
    EXPECT_FALSE(dialogShownDuringIntro) << "the dialog shows only after the intro";
    EXPECT_TRUE(mainWindowWasTheDialog);
    EXPECT_STREQ(theApp.m_pszRegistryKey, "Applicazioni locali generate tramite la Creazione guidata applicazioni");
    EXPECT_FALSE(AnyGameWindowShown());
}
