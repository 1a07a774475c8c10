/*
 * Answers Windows messages for Qt widgets and reads and sets their texts. WindowProc() picks the
 * handler by the widget's Qt type: dialogs and trackbars answer for themselves, buttons and edits
 * through the local functions here, and what nobody handles gives 0. No state is kept here; it all
 * lives in the widgets. Multi-line edits hold LF breaks while callers count and pass CR LF, so
 * TextOf(), SetText() and the edit messages convert between the two.
 */
#include "ControlProcs.h"

#include "AnsiText.h"
#include "DialogWindow.h"
#include "Trackbar.h"
#include "winuser.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace
{
LRESULT ButtonProc(QAbstractButton* button, UINT message, WPARAM wParam)
{
    switch (message) {
    case BM_GETCHECK:
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
        // An exclusive group refuses to clear its checked button, and a button checked
        // by the program leaves the others alone, so the group steps aside meanwhile.
        QButtonGroup* group = button->group();
        const bool exclusive = group != nullptr && group->exclusive();
        if (exclusive)
            group->setExclusive(false);
        // Any state other than BST_CHECKED clears the button.
        button->setChecked(wParam == BST_CHECKED);
        if (exclusive)
            group->setExclusive(true);
        return 0;
    }
    default:
        return 0;
    }
}

// Windows counts a line break of a multi-line edit as its two characters CR LF, Qt as
// one; a position in Windows's count becomes one in Qt's.
int QtPosition(const QString& text, LPARAM windowsPosition)
{
    // A negative position means the end of the text, so a selection from 0 to -1 takes everything.
    if (windowsPosition < 0)
        return text.size();
    LPARAM remaining = windowsPosition;
    int position = 0;
    // In "a", break, "b", Windows position 3 uses up 1 for "a" and 2 for the break and gives 2,
    // just before "b". Position 2, between CR and LF, also lands after the break. A position past
    // the end stops at the end.
    for (; position < text.size() && remaining > 0; ++position)
        remaining -= text[position] == QLatin1Char('\n') ? 2 : 1;
    return position;
}

LRESULT PlainTextProc(QPlainTextEdit* edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    // textCursor() returns a copy: moving it changes nothing on screen until setTextCursor() hands
    // it back.
    QTextCursor cursor = edit->textCursor();
    switch (message) {
    case EM_SETSEL: {
        const QString text = edit->toPlainText();
        // The first call drops the anchor at wParam, the second drags the caret to lParam, so a
        // start beyond the end selects backwards. The cast makes a wParam of -1 negative again.
        cursor.setPosition(QtPosition(text, LPARAM(wParam)));
        cursor.setPosition(QtPosition(text, lParam), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        return 0;
    }
    case EM_SCROLLCARET:
        edit->ensureCursorVisible();
        return TRUE;
    case EM_REPLACESEL: {
        QTextDocument* document = edit->document();
        const bool undoable = document->isUndoRedoEnabled();
        // wParam says whether the change can be undone. Switching undo off also clears the
        // document's earlier undo steps; an edit that had undo off does not gain it.
        document->setUndoRedoEnabled(wParam != FALSE && undoable);
        // Replaces the selection if there is one, otherwise inserts at the caret, which ends up
        // after the new text.
        cursor.insertText(AnsiText::ToQtLines(reinterpret_cast<LPCTSTR>(lParam)));
        edit->setTextCursor(cursor);
        document->setUndoRedoEnabled(undoable);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT LineEditProc(QLineEdit* edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL: {
        const int length = edit->text().size();
        // Positions are cut to the text, and negative ones mean its end. With 5 characters, 1 to
        // -1 becomes start 1 and end 5, so 4 are selected; an end before the start gives a
        // negative length, which selects backwards.
        const int start = LPARAM(wParam) < 0 ? length : std::min(int(wParam), length);
        const int end = lParam < 0 ? length : std::min(int(lParam), length);
        edit->setSelection(start, end - start);
        return 0;
    }
    case EM_SCROLLCARET:
        return TRUE;
    case EM_REPLACESEL:
        edit->insert(AnsiText::ToQt(reinterpret_cast<LPCTSTR>(lParam)));
        return 0;
    default:
        return 0;
    }
}
} // namespace

namespace ControlProcs
{
// The null check must stay first, because TextOf() dereferences the window.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr)
        return 0;
    // Taken before the dispatch, so it works alike for every kind of widget. Counts Windows-1252
    // bytes without a terminator; a line break in a multi-line edit counts as two.
    if (message == WM_GETTEXTLENGTH)
        return LRESULT(AnsiText::FromQt(TextOf(window)).size());
    if (auto* dialog = qobject_cast<DialogWindow*>(window))
        return dialog->DefDlgProc(message, wParam, lParam);
    if (auto* trackbar = qobject_cast<Trackbar*>(window))
        return trackbar->WindowProc(message, wParam, lParam);
    if (auto* button = qobject_cast<QAbstractButton*>(window))
        return ButtonProc(button, message, wParam);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(window))
        return PlainTextProc(edit, message, wParam, lParam);
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        return LineEditProc(edit, message, wParam, lParam);
    return 0;
}

// `window` must not be null. A child widget of none of these kinds has an empty text; only a
// top-level window falls back to its title.
QString TextOf(const QWidget* window)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(window))
        return edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(window))
        return box->title();
    if (auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    return window->isWindow() ? window->windowTitle() : QString();
}

// Tests the same kinds as TextOf(), so that a text set here can be read back there. For a child of
// another kind it does nothing.
void SetText(QWidget* window, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        edit->setText(text);
        // The start of a long text shows, as after Windows sets an edit's text.
        edit->setCursorPosition(0);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(window)) {
        // Works on a copy, since replace() changes the string in place and `text` is the caller's.
        edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(window)) {
        box->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setText(text);
    } else if (window->isWindow()) {
        window->setWindowTitle(text);
    }
}
} // namespace ControlProcs
