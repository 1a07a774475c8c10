// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadOnlyEdit.h"

#include "DialogAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace
{
// Qt's own line edit interface calls every line edit editable and offers to edit it,
// read-only or not: a screen reader would then invite the player to type in the score.
class ReadOnlyEditInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadOnlyEditInterface(ReadOnlyEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QAccessibleInterface* parent() const override { return DialogAccessible::ParentOf(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // The base class answers for names and descriptions but not for a line edit's content, so
        // the value is given here.
        if (t == QAccessible::Value)
            return Edit().text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        // Focus, visibility and the like stay as the base class reports them; only the flags about
        // editing are set here.
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast comes before the pointer turns into void*: with two base classes, the text part
        // lies at another address than the object's start.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // Without a selection selectionStart() is -1, so both ends stay 0. The end is exclusive:
        // three characters selected from 2 give 2 and 5.
        if (index == 0 && Edit().hasSelectedText()) {
            *start = Edit().selectionStart();
            *end = *start + Edit().selectedText().size();
        }
    }
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces the one there.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit().deselect(); }
    // Qt's line edit wants a length, not an end: 2 to 5 becomes three characters from 2.
    void setSelection(int, int start, int end) override { Edit().setSelection(start, end - start); }
    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override { Edit().setCursorPosition(position); }
    QString text(int start, int end) const override { return Edit().text().mid(start, end - start); }
    int characterCount() const override { return Edit().text().size(); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
    }
    // Moving the cursor makes the line edit scroll it into view, and drops any selection.
    void scrollToSubstring(int start, int) override { Edit().setCursorPosition(start); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    ReadOnlyEdit& Edit() const { return *static_cast<ReadOnlyEdit*>(widget()); }
};

// On the screen, from the text's start as the box aligns it; a text wider than the box
// is taken as shown from its start.
QRect ReadOnlyEditInterface::characterRect(int offset) const
{
    const QString text = Edit().text();
    // The position after the last character is a valid cursor position but has no character, so it
    // gets an empty rectangle.
    if (offset < 0 || offset >= text.size())
        return QRect();
    const QFontMetrics metrics = Edit().fontMetrics();
    const QRect room = Edit().contentsRect().marginsRemoved(Edit().textMargins()).adjusted(2, 0, -2, 0);
    const int width = metrics.horizontalAdvance(text);
    // In a room 100 pixels wide starting at 2, a right-aligned text of 40 starts at 62. The width
    // is capped so that the line never exceeds the room.
    const QRect line = QStyle::alignedRect(Edit().layoutDirection(), Edit().alignment(),
                                           QSize(std::min(width, room.width()), metrics.height()), room);
    const int left = width > room.width() ? room.left() : line.left();
    // The character starts where the text before it ends: at offset 2 of "120", after the width of
    // "12".
    const QRect character(left + metrics.horizontalAdvance(text.left(offset)), line.top(),
                          metrics.horizontalAdvance(text.at(offset)), metrics.height());
    return QRect(Edit().mapToGlobal(character.topLeft()), character.size());
}
} // namespace

ReadOnlyEdit::ReadOnlyEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    // This stops the user's typing, pasting and cutting; setText still changes the content from
    // the program.
    setReadOnly(true);
}

QAccessibleInterface* ReadOnlyEdit::MakeAccessible(ReadOnlyEdit* edit)
{
    return new ReadOnlyEditInterface(edit);
}
