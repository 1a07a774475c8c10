#include "DialogWindow.h"

#include "DeviceContext.h"
#include "winuser.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace
{
Qt::WindowFlags FlagsOf(QWidget* owner, DWORD style)
{
    Qt::WindowFlags flags = owner != nullptr ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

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
        return true;
    default:
        return false;
    }
}

bool IsAltSpace(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Space && key.modifiers() == Qt::AltModifier;
}
} // namespace

DialogWindow::DialogWindow(QWidget* owner, DWORD style)
    : QWidget(owner, FlagsOf(owner, style)), m_style(style)
{
    if (style & WS_SYSMENU)
        CreateSystemMenu();
}

void DialogWindow::CreateSystemMenu()
{
    m_systemMenu = new QMenu(this);
    const auto addCommand = [this](const char* text, UINT command) {
        m_systemMenu->addAction(QString::fromUtf8(text))->setData(command);
    };
    if (m_style & WS_MINIMIZEBOX)
        addCommand("Riduci a icona", SC_MINIMIZE);
    if (m_style & WS_MAXIMIZEBOX)
        addCommand("Ingrandisci", SC_MAXIMIZE);
    if (m_style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        m_systemMenu->addSeparator();
    addCommand("Chiudi", SC_CLOSE);
    connect(m_systemMenu, &QMenu::triggered, this, [this](QAction* action) {
        ::SendMessage(this, WM_SYSCOMMAND, WPARAM(action->data().toUInt()), 0);
    });
}

void DialogWindow::AdoptControl(QWidget* control)
{
    control->installEventFilter(this);
}

void DialogWindow::FocusFirstTabStop()
{
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (widget->parentWidget() == this && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && widget->isVisibleTo(this)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogWindow::ShowDialog()
{
    const QWidget* owner = parentWidget();
    const QRect area = owner != nullptr ? owner->frameGeometry()
                                        : QGuiApplication::primaryScreen()->availableGeometry();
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

bool DialogWindow::event(QEvent* event)
{
    if (!m_inputEnabled && IsInput(*event)) {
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
        SendCommand(IDCANCEL);
        return true;
    }
    if (IsAltSpace(key) && m_systemMenu != nullptr) {
        PopUpSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return false;
}

// Enter clicks the push button that has the focus, or else the default push button;
// without either it gives the OK command.
void DialogWindow::PressEnter()
{
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
    }
    for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!button->isDefault())
            continue;
        if (button->isEnabled())
            button->click();
        else
            MessageBeep(0);
        return;
    }
    SendCommand(IDOK);
}

void DialogWindow::SendCommand(int id)
{
    ::SendMessage(this, WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
                  reinterpret_cast<LPARAM>(::GetDlgItem(this, id)));
}

void DialogWindow::paintEvent(QPaintEvent*)
{
    ::SendMessage(this, WM_PAINT, 0, 0);
}

// The close box is the window menu's close command.
void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    ::SendMessage(this, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the background: controls that ignore the click pass it on to here too.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) == nullptr &&
        m_systemMenu != nullptr) {
        PopUpSystemMenu(event->globalPos());
        return;
    }
    event->ignore();
}

LRESULT DialogWindow::DefDlgProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        SendCommand(IDCANCEL);
        return 0;
    case WM_SYSCOMMAND:
        CarryOutSystemCommand(UINT(wParam) & 0xFFF0);
        return 0;
    case WM_SETICON:
        setWindowIcon(lParam != 0 ? *reinterpret_cast<QIcon*>(lParam) : QIcon());
        return 0;
    case WM_ICONERASEBKGND: {
        auto* dc = reinterpret_cast<DeviceContext*>(wParam);
        if (dc != nullptr && dc->target != nullptr)
            dc->target->fill(palette().color(QPalette::Window));
        return TRUE;
    }
    default:
        return 0;
    }
}

void DialogWindow::CarryOutSystemCommand(UINT command)
{
    switch (command) {
    case SC_MINIMIZE:
        showMinimized();
        break;
    case SC_MAXIMIZE:
        SetMaximized(true);
        break;
    case SC_RESTORE:
        SetMaximized(false);
        break;
    case SC_CLOSE:
        ::SendMessage(this, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

// A dialog has a fixed size; maximised, it may take the whole screen, its controls
// staying where they are.
void DialogWindow::SetMaximized(bool maximized)
{
    if (maximized) {
        m_normalSize = size();
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showMaximized();
        return;
    }
    showNormal();
    if (m_normalSize.isValid() && !(m_style & WS_THICKFRAME))
        setFixedSize(m_normalSize);
}
