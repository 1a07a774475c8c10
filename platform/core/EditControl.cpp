// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Edit boxes: a single-line QLineEdit, or a QPlainTextEdit for ES_MULTILINE, whose line
// breaks Windows counts as the two characters CR LF.

#include "AnsiText.h"
#include "ControlText.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "ReadOnlyEdit.h"
#include "winuser.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace
{
// A position in Windows's count becomes one in Qt's.
int QtPosition(const QString& text, LPARAM windowsPosition)
{
    // A negative position stands for the end of the text, so EM_SETSEL with 0 and -1 selects
    // everything.
    if (windowsPosition < 0)
        return text.size();
    LPARAM remaining = windowsPosition;
    int position = 0;
    // In "a\nb", position 3 takes 1 for the letter and 2 for the break and gives 2, just before
    // the b. Position 2, between CR and LF, overshoots to -1 and lands there too. A position past
    // the end stops at the text's size.
    for (; position < text.size() && remaining > 0; ++position)
        remaining -= text[position] == QLatin1Char('\n') ? 2 : 1;
    return position;
}

// Replaces the selection, or inserts at the caret when nothing is selected. Switching undo off
// makes Qt clear the document's undo stack, so a replacement that cannot be undone also drops the
// earlier steps. The document's own setting comes back afterwards.
LRESULT ReplaceSelection(QPlainTextEdit* edit, WPARAM undoable, LPCTSTR text)
{
    QTextCursor cursor = edit->textCursor();
    QTextDocument* document = edit->document();
    const bool wasUndoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(undoable != FALSE && wasUndoable);
    cursor.insertText(AnsiText::ToQtLines(text));
    // textCursor() gave a copy; setting it back leaves the caret after the new text.
    edit->setTextCursor(cursor);
    document->setUndoRedoEnabled(wasUndoable);
    return 0;
}

LRESULT PlainTextMessage(QPlainTextEdit* edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL: {
        const QString text = edit->toPlainText();
        QTextCursor cursor = edit->textCursor();
        // The first call sets the anchor, the second moves only the caret. The cast to LPARAM
        // makes a start of -1 negative again, as QtPosition expects.
        cursor.setPosition(QtPosition(text, LPARAM(wParam)));
        cursor.setPosition(QtPosition(text, lParam), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        return 0;
    }
    case EM_SCROLLCARET:
        edit->ensureCursorVisible();
        return TRUE;
    case EM_REPLACESEL:
        return ReplaceSelection(edit, wParam, reinterpret_cast<LPCTSTR>(lParam));
    default:
        return DefWindowProc(edit, message, wParam, lParam);
    }
}

// Text goes out with CR LF and comes in with it turned back to a single line feed, so its length
// agrees with the positions EM_SETSEL counts in.
LRESULT PlainTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* edit = static_cast<QPlainTextEdit*>(window);
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam,
            [edit] { return edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); },
            [edit](const QString& text) {
                edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            },
            &result))
        return result;
    return PlainTextMessage(edit, message, wParam, lParam);
}

LRESULT LineEditMessage(QLineEdit* edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL: {
        const int length = edit->text().size();
        // Both ends are held within the text: with five characters, 2 to 9 becomes start 2 and
        // length 3. An end before the start gives a negative length, which QLineEdit selects
        // leftwards.
        const int start = LPARAM(wParam) < 0 ? length : std::min(int(wParam), length);
        const int end = lParam < 0 ? length : std::min(int(lParam), length);
        edit->setSelection(start, end - start);
        return 0;
    }
    case EM_SCROLLCARET:
        // Nothing to do: QLineEdit keeps its cursor in view by itself.
        return TRUE;
    case EM_REPLACESEL:
        // insert() removes the selected text first.
        edit->insert(AnsiText::ToQt(reinterpret_cast<LPCTSTR>(lParam)));
        return 0;
    default:
        return DefWindowProc(edit, message, wParam, lParam);
    }
}

LRESULT LineEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* edit = static_cast<QLineEdit*>(window);
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [edit] { return edit->text(); },
            [edit](const QString& text) {
                edit->setText(text);
                // The start of a long text shows, as after Windows sets an edit's text.
                edit->setCursorPosition(0);
            },
            &result))
        return result;
    return LineEditMessage(edit, message, wParam, lParam);
}

QPlainTextEdit* CreatePlainText(const DialogControl& control, QWidget* dialog)
{
    auto* edit = new QPlainTextEdit(dialog);
    edit->setReadOnly(control.style & ES_READONLY);
    // Has to follow setReadOnly, which resets these flags; the keyboard can then select in a
    // read-only box too.
    edit->setTextInteractionFlags(edit->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // Lines run on to the right unless the box has neither a horizontal scroll bar
    // nor horizontal scrolling, as Windows wraps only then.
    const bool wraps = !(control.style & (WS_HSCROLL | ES_AUTOHSCROLL));
    edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The bars follow the style, not the amount of text, so the room for text stays the same as it
    // grows.
    edit->setVerticalScrollBarPolicy(control.style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(control.style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab.
    edit->setTabChangesFocus(true);
    edit->setPlainText(ControlText::Of(control));
    return edit;
}

QLineEdit* CreateLineEdit(const DialogControl& control, QWidget* dialog)
{
    QLineEdit* edit = control.style & ES_READONLY ? new ReadOnlyEdit(ControlText::Of(control), dialog)
                                                  : new QLineEdit(ControlText::Of(control), dialog);
    // Left is the absence of both bits, so it is the fallback.
    const DWORD align = control.style & (ES_CENTER | ES_RIGHT);
    const Qt::Alignment horizontal = align == ES_CENTER  ? Qt::AlignHCenter
                                     : align == ES_RIGHT ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    edit->setAlignment(horizontal | Qt::AlignVCenter);
    return edit;
}
} // namespace

// Each procedure casts its window unchecked, so a widget must be paired with the procedure for its
// own class. ReadOnlyEdit is a QLineEdit and shares LineEditProc.
ControlWindow MakeEdit(const DialogControl& control, QWidget* dialog)
{
    if (control.style & ES_MULTILINE)
        return {CreatePlainText(control, dialog), PlainTextProc};
    return {CreateLineEdit(control, dialog), LineEditProc};
}
