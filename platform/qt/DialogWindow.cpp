// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogWindow.h"

#include "DialogAccessible.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace
{
// Qt reports the main Return key and the keypad's Enter as two different keys; both count as Enter
// here.
bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool IsInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

bool IsAltSpace(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Space && key.modifiers() == Qt::AltModifier;
}

// The window manager keeps Alt+Space for its own menu: the keys that open a context
// menu open the dialog's window menu, so that every item of it is reached from the
// keyboard.
bool IsMenuKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Menu && key.modifiers() == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}
} // namespace

DialogWindow::DialogWindow(QWidget* owner, Qt::WindowFlags flags, bool resizable)
    : QWidget(owner, flags), m_resizable(resizable)
{
    DialogAccessible::Install();
    DialogAccessible::RetireRecycledIdentifier();
}

void DialogWindow::SetSystemMenu(QMenu* menu)
{
    m_systemMenu = menu;
    // Call this once per menu: each call adds a connection, so a repeated one would emit
    // MenuChoice twice for one choice. An action whose data is no number gives 0.
    connect(menu, &QMenu::triggered, this,
            [this](QAction* action) { emit MenuChoice(action->data().toUInt()); });
}

void DialogWindow::AdoptControl(QWidget* control)
{
    control->installEventFilter(this);
    m_controls.append(control);
}

QList<QWidget*> DialogWindow::Controls() const
{
    QList<QWidget*> controls;
    for (const QPointer<QWidget>& control : m_controls)
        if (control)
            controls.append(control);
    return controls;
}

void DialogWindow::Frame(QWidget* groupBox, QWidget* control)
{
    m_frames.insert(control, groupBox);
}

QWidget* DialogWindow::FrameOf(const QWidget* control) const
{
    return m_frames.value(control);
}

QList<QWidget*> DialogWindow::Framed(const QWidget* groupBox) const
{
    QList<QWidget*> framed;
    for (QWidget* control : Controls())
        if (FrameOf(control) == groupBox)
            framed.append(control);
    return framed;
}

void DialogWindow::FocusFirstTabStop()
{
    // The focus chain is a ring that leads back to this window, which ends the loop. It also holds
    // widgets nested inside controls, hence the test for a direct child. isVisibleTo() gives the
    // right answer even before the window is shown. If nothing qualifies, the focus stays as it
    // was.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (widget->parentWidget() == this && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogWindow::ShowDialog()
{
    const QWidget* owner = parentWidget();
    const QRect area =
        owner != nullptr ? owner->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    // For an owner at x = 100, 400 wide, and a dialog 200 wide, the centres are 299 and 99, so the
    // dialog goes to x = 200.
    move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
}

void DialogWindow::PopUpSystemMenu(const QPoint& globalPosition)
{
    if (m_systemMenu != nullptr)
        m_systemMenu->popup(globalPosition);
}

// Opened by a key, the menu has its first item marked, as a screen reader's user
// expects to hear where the arrow keys start.
void DialogWindow::PopUpSystemMenuFromKeyboard()
{
    PopUpSystemMenu(mapToGlobal(QPoint(0, 0)));
    const QList<QAction*> items = m_systemMenu->actions();
    if (!items.isEmpty())
        m_systemMenu->setActiveAction(items.first());
}

bool DialogWindow::event(QEvent* event)
{
    if (!m_inputEnabled && IsInput(*event)) {
        // Returning true keeps the event from the handlers below; ignoring it makes a refused
        // Close leave the window open.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_inputEnabled && IsInput(*event))
        return true;
    if (event->type() == QEvent::KeyPress && HandleDialogKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Reached when the window itself has the focus or a control has ignored the key, since the filter
// sits on the controls and not on the window.
void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (!HandleDialogKey(*event))
        QWidget::keyPressEvent(event);
}

// The keys the dialog manager takes before any control sees them.
bool DialogWindow::HandleDialogKey(const QKeyEvent& key)
{
    if (IsEnter(key) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        PressEnter();
        return true;
    }
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
        emit EscapePressed();
        return true;
    }
    if ((IsAltSpace(key) || IsMenuKey(key)) && m_systemMenu != nullptr) {
        PopUpSystemMenuFromKeyboard();
        return true;
    }
    return false;
}

// Enter clicks the push button that has the focus, or else the default push button;
// without either it is the dialog's to answer.
void DialogWindow::PressEnter()
{
    // A focused button wins over the default one. If it is disabled, click() does nothing, and
    // Enter is still used up.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
    }
    for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!button->isDefault())
            continue;
        // The first default button settles the matter: a disabled one beeps, and EnterPressed is
        // not emitted.
        if (button->isEnabled())
            button->click();
        else
            QApplication::beep();
        return;
    }
    emit EnterPressed();
}

void DialogWindow::paintEvent(QPaintEvent*)
{
    emit PaintNeeded();
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself, not even through close(); whoever receives
    // CloseBoxClicked decides.
    event->ignore();
    emit CloseBoxClicked();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the background: controls that ignore the click pass it on to here too.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) == nullptr &&
        m_systemMenu != nullptr) {
        PopUpSystemMenu(event->globalPos());
        return;
    }
    if (event->reason() == QContextMenuEvent::Keyboard && m_systemMenu != nullptr) {
        PopUpSystemMenuFromKeyboard();
        return;
    }
    event->ignore();
}

void DialogWindow::SetMaximized(bool maximized)
{
    if (maximized) {
        KeepNormalSize();
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showMaximized();
        return;
    }
    showNormal();
    if (m_normalSize.isValid() && !m_resizable)
        setFixedSize(m_normalSize);
    // The window manager may leave it where the large window began, its frame off the
    // screen; the client area goes back where it was, as the frame's place is the window
    // manager's to tell.
    if (m_normalSize.isValid())
        setGeometry(QRect(m_normalPosition, m_normalSize));
}

// Hidden, the window only takes the state, and shows in it.
void DialogWindow::SetFullScreen(bool fullScreen)
{
    if (!fullScreen) {
        if (m_maximizedBeforeFullScreen)
            SetMaximized(true);
        else
            SetMaximized(false);
        return;
    }
    m_maximizedBeforeFullScreen = windowState() & Qt::WindowMaximized;
    KeepNormalSize();
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (isVisible())
        showFullScreen();
    else
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

void DialogWindow::KeepNormalSize()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        m_normalSize = size();
        m_normalPosition = geometry().topLeft();
    }
}
