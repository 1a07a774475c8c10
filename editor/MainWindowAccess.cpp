// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the keyboard alone, a screen reader and a large text meet it: the
// questions reordered without a mouse, a finding taken to its question, what a key did
// said aloud, and a window that fits the screen it opens on.

#include "MainWindow.h"

#include "AnswerText.h"
#include "QuestionList.h"

#include <QAction>
#include <QGuiApplication>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QUndoStack>

#include <tuple>

void MainWindow::MakeMoveActions(QMenu* edit)
{
    edit->addSeparator();
    // As a drag moves it: one undo step, the question keeps the list's focus.
    for (const auto& [text, key, step] :
         {std::tuple{QStringLiteral("Sposta la domanda in &su"), Qt::Key_Up, -1},
          std::tuple{QStringLiteral("Sposta la domanda in &giù"), Qt::Key_Down, 1}}) {
        QAction* action = edit->addAction(text, this, [this, step = step] { MoveShownQuestion(step); });
        action->setShortcut(QKeySequence(Qt::ALT | key));
    }
}

// An undo changes what is shown, not what has the focus: the step is said, as it is
// named in the menu.
void MainWindow::SayUndoSteps(QAction* undo, QAction* redo)
{
    QUndoStack& stack = m_document.UndoStack();
    connect(undo, &QAction::triggered, this, [this, &stack] {
        statusBar()->clearMessage();
        statusBar()->showMessage(QStringLiteral("Annullato: %1").arg(stack.redoText()), 4000);
    });
    connect(redo, &QAction::triggered, this, [this, &stack] {
        statusBar()->clearMessage();
        statusBar()->showMessage(QStringLiteral("Ripetuto: %1").arg(stack.undoText()), 4000);
    });
}

// From question to question in the answer field, which only changes its text: which
// question it now is, and its right answer.
void MainWindow::TellShownQuestion()
{
    const int question = CurrentQuestion();
    if (question < 0)
        return;
    const Question& shown = m_document.Current().questions[std::size_t(question)];
    const QString right = shown.right >= 0 ? QStringLiteral("esatta «%1»").arg(FromCatalogue(shown.Correct()))
                                           : QStringLiteral("nessuna esatta");
    statusBar()->clearMessage();
    statusBar()->showMessage(
        QStringLiteral("Domanda %1 di %2, %3").arg(question + 1).arg(m_questions->rowCount()).arg(right), 4000);
}

void MainWindow::MoveShownQuestion(int step)
{
    const int from = CurrentQuestion();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_questions->rowCount())
        return;
    m_document.MoveQuestion(from, to);
    SelectQuestion(to);
    statusBar()->showMessage(QStringLiteral("Domanda %1 spostata al posto %2 di %3")
                                 .arg(from + 1)
                                 .arg(to + 1)
                                 .arg(m_questions->rowCount()),
                             4000);
}

// Said as well as shown: the author marking it from an answer field sees no radio change
// under her eyes, and a screen reader would say nothing.
void MainWindow::MarkRight(int answer)
{
    const int question = CurrentQuestion();
    if (question < 0)
        return;
    m_document.SetRight(question, answer);
    const QString text =
        FromCatalogue(m_document.Current().questions[std::size_t(question)].answers[std::size_t(answer)]);
    statusBar()->clearMessage();
    statusBar()->showMessage(
        text.isEmpty() ? QStringLiteral("Esatta ora la risposta %1, ancora vuota").arg(answer + 1)
                       : QStringLiteral("Esatta ora la risposta %1: «%2»").arg(answer + 1).arg(text),
        4000);
}

// Return on a finding, as a click on it: the question it speaks of, with the keyboard's
// focus on it in the list.
void MainWindow::GoToFinding(const QListWidgetItem* item)
{
    const int question = item ? item->data(Qt::UserRole).toInt() : -1;
    if (question < 0 || question >= m_questions->rowCount())
        return;
    SelectQuestion(question);
    m_list->setFocus();
}

// A geometry kept from a larger screen, or a window larger than a small one, is brought
// whole into the screen it opens on, its title bar and status bar in view.
void MainWindow::FitIntoScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // Before the window is shown its frame is not known: the desktop's title bar is
    // allowed for.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int top = std::max(client.top() - frame.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int side = std::max(0, client.left() - frame.left());
    const int bottom = std::max(0, frame.bottom() - client.bottom());
    QRect wanted = client.adjusted(-side, -top, side, bottom);
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveRight(std::min(wanted.right(), room.right()));
    wanted.moveBottom(std::min(wanted.bottom(), room.bottom()));
    wanted.moveLeft(std::max(wanted.left(), room.left()));
    wanted.moveTop(std::max(wanted.top(), room.top()));
    const QRect fitted = wanted.adjusted(side, top, -side, -bottom);
    if (fitted != client)
        setGeometry(fitted);
}
