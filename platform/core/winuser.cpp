// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "winuser.h"

#include "AnsiText.h"
#include "DeviceContext.h"
#include "DialogAccessible.h"
#include "DialogWindow.h"
#include "ResourceScript.h"
#include "WindowClasses.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Carries out Win32 window, message, paint, menu and icon calls on Qt objects, a window handle
// being a pointer to a QWidget. A window's procedure and identifier sit in dynamic properties of
// the widget; SendMessage reads the procedure from there and calls it at once, and DefWindowProc
// answers where none is set. The text calls and FindWindowEx go through SendMessage, so a
// control's own procedure decides what its text is. PostMessage and PeekMessage work with Qt's
// event queue instead. Each BeginPaint needs its EndPaint, which shows the drawing and frees the
// context.
constexpr int kIconSize = 32;
// How long PeekMessage may spend delivering what waits, so that a stream of events
// cannot hold it.
constexpr int kPeekMilliseconds = 100;
// Where a window keeps its procedure and its control identifier.
const char kProcedureProperty[] = "windowProcedure";
const char kIdProperty[] = "dlgCtrlId";

// For an index other than these two, nullptr makes GetWindowLongPtr and SetWindowLongPtr return 0
// and leave the widget as it is.
const char* PropertyOf(int index)
{
    switch (index) {
    case GWLP_WNDPROC:
        return kProcedureProperty;
    case GWLP_ID:
        return kIdProperty;
    default:
        return nullptr;
    }
}

// A paint's drawing context draws into pixels of its own, which EndPaint puts onto the
// window inside its paint.
struct PaintContext : DeviceContext
{
    QImage pixels;
};

QMessageBox::Icon IconOf(UINT type)
{
    // The masked value is compared whole, not bit by bit: in Windows' numbering the exclamation,
    // 0x30, contains the bits of both the hand, 0x10, and the question, 0x20.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Gathers the images of the group in one icon, from which Qt picks by size. An image that fails to
// decode is left out, so the icon may be empty but is not null. The caller owns it.
QIcon* MakeIcon(const IconGroup& group)
{
    auto* icon = new QIcon;
    for (std::size_t i = 0; i < group.imageCount; ++i) {
        QPixmap image;
        if (image.loadFromData(group.images[i].png, uint(group.images[i].pngSize), "PNG"))
            icon->addPixmap(image);
    }
    return icon;
}

UINT MouseMessage(const QMouseEvent& event, UINT left, UINT right, UINT middle)
{
    // button() names the button that caused the event, not those held down: a right click while
    // the left is held gives the right button's message.
    switch (event.button()) {
    case Qt::RightButton:
        return right;
    case Qt::MiddleButton:
        return middle;
    default:
        return left;
    }
}

// The Windows message that an input event of Qt's would be; 0 for every other event.
UINT InputMessage(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        return WM_KEYDOWN;
    case QEvent::KeyRelease:
        return WM_KEYUP;
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return MouseMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
    case QEvent::MouseButtonRelease:
        return MouseMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
    case QEvent::MouseButtonDblClick:
        return MouseMessage(static_cast<const QMouseEvent&>(event), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
    case QEvent::Wheel:
        return WM_MOUSEWHEEL;
    default:
        return 0;
    }
}

// Qt keeps an event only for its delivery, so holding it back takes a copy. The last cast relies
// on InputMessage knowing just key, wheel and mouse events; another kind added there needs its own
// branch here.
std::unique_ptr<QEvent> CopyOf(const QEvent& event)
{
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease)
        return std::make_unique<QKeyEvent>(static_cast<const QKeyEvent&>(event));
    if (event.type() == QEvent::Wheel)
        return std::make_unique<QWheelEvent>(static_cast<const QWheelEvent&>(event));
    return std::make_unique<QMouseEvent>(static_cast<const QMouseEvent&>(event));
}

// Input reaches a top-level window first, before Qt hands it to the control under it.
QWidget* WidgetOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget;
    // The receiver may be the QWindow behind a top-level widget, which then stands for it. Where
    // neither fits, the input has no window and matches only a search for any window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == receiver)
            return widget;
    return nullptr;
}

// One held event: where it was going, the copy to send on, and the message that PeekMessage
// compares and hands out. The receiver is guarded because other events delivered in the same pass
// may delete it.
struct WaitingInput
{
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
    MSG msg;
};

// Holds back every input event that Qt delivers while it is installed.
class InputCatcher : public QObject
{
public:
    std::vector<WaitingInput> caught;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const UINT message = InputMessage(*event);
        // Timers, paints and queued calls pass through, so they still run while the input is held.
        if (message == 0)
            return false;
        WaitingInput input{receiver, CopyOf(*event), MSG{}};
        input.msg.hwnd = WidgetOf(receiver);
        input.msg.message = message;
        // The cast holds because each event type that InputMessage translates derives from
        // QInputEvent.
        input.msg.time = DWORD(static_cast<const QInputEvent*>(event)->timestamp());
        caught.push_back(std::move(input));
        return true;
    }
};

// Both limits are inclusive, so WM_KEYDOWN for both selects key presses alone, while 0 for both
// selects every message. A window also matches for its descendants, but isAncestorOf stops at
// window borders, so a dialog it owns does not count.
bool Matches(const MSG& msg, HWND window, UINT first, UINT last)
{
    if ((first != 0 || last != 0) && (msg.message < first || msg.message > last))
        return false;
    return window == nullptr || (msg.hwnd != nullptr && (msg.hwnd == window || window->isAncestorOf(msg.hwnd)));
}
} // namespace

// Runs the procedure in the caller's thread and returns its result. Widgets belong to the GUI
// thread, so other threads must use PostMessage.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr)
        return 0;
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    return CallWindowProc(procedure, window, message, wParam, lParam);
}

// Queues the call on the application object, so it runs in the GUI thread on a later turn of the
// event loop. TRUE means queued, not handled. Only the numbers are copied: whatever lParam points
// to must live until then.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr || qApp == nullptr)
        return FALSE;
    // The window is only compared until it is known to be alive: the poster's thread
    // may not touch it.
    QMetaObject::invokeMethod(
        qApp,
        [window, message, wParam, lParam] {
            // allWidgets() lists living widgets, so a message whose window is gone by its turn is
            // dropped.
            if (QApplication::allWidgets().contains(window))
                SendMessage(window, message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr)
        return 0;
    const QString title = window->isWindow() ? window->windowTitle() : QString();
    switch (message) {
    case WM_GETTEXTLENGTH:
        // Counts the bytes of the converted text without its terminating zero, so a buffer for
        // WM_GETTEXT needs one more.
        return LRESULT(AnsiText::FromQt(title).size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0)
            return 0;
        const std::string text = AnsiText::FromQt(title);
        // wParam counts the terminating zero: with room for 5, a title of 8 bytes gives 4 bytes
        // and a zero at buffer[4]. A wParam of 0 was refused above, or the subtraction would wrap
        // round to a huge size.
        const std::size_t copied = std::min(text.size(), std::size_t(wParam - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
        return LRESULT(copied);
    }
    case WM_SETTEXT:
        if (window->isWindow())
            window->setWindowTitle(AnsiText::ToQt(lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : ""));
        return TRUE;
    default:
        return 0;
    }
}

// Since a null procedure means DefWindowProc, a replacement procedure can pass messages on to
// whatever SetWindowLongPtr returned, even the 0 of a window that had none.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr)
        return DefWindowProc(window, message, wParam, lParam);
    return procedure(window, message, wParam, lParam);
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    const char* property = PropertyOf(index);
    if (window == nullptr || property == nullptr)
        return 0;
    const QVariant value = window->property(property);
    // 0 stands both for a property never set and for a stored 0.
    return value.isValid() ? LONG_PTR(value.toLongLong()) : 0;
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    const char* property = PropertyOf(index);
    if (window == nullptr || property == nullptr)
        return 0;
    // Read before the write, as the caller may need the former procedure to call it or to put it
    // back.
    const LONG_PTR previous = GetWindowLongPtr(window, index);
    window->setProperty(property, QVariant::fromValue(qlonglong(value)));
    return previous;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (dialog == nullptr)
        return nullptr;
    const QList<QWidget*> controls = dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Qt counts owned windows among the children too, so isWindow() leaves them out. A control
    // without an identifier counts as 0, and among equal identifiers the first in Qt's order wins.
    const auto found = std::find_if(controls.begin(), controls.end(), [id](const QWidget* control) {
        return !control->isWindow() && GetDlgCtrlID(const_cast<QWidget*>(control)) == id;
    });
    return found != controls.end() ? *found : nullptr;
}

int GetDlgCtrlID(HWND control)
{
    return int(GetWindowLongPtr(control, GWLP_ID));
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    if (window == nullptr)
        return FALSE;
    // The result tells the state before the call, so it must be read before anything changes:
    // nonzero when the window was disabled.
    const BOOL wasDisabled = !IsWindowEnabled(window);
    // Qt would disable the dialog's owned windows with it and grey its controls;
    // Windows does neither.
    if (auto* dialog = qobject_cast<DialogWindow*>(window))
        dialog->SetInputEnabled(enable != FALSE);
    else
        window->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
    // EnableWindow turns a dialog's input off without touching Qt's enabled state, so isEnabled()
    // alone would still report such a dialog as enabled.
    if (auto* dialog = qobject_cast<DialogWindow*>(window))
        return dialog->InputEnabled() && dialog->isEnabled();
    // Null counts as disabled; RunMessageBox relies on this when a box has no owner.
    return window != nullptr && window->isEnabled();
}

namespace
{
// A dialog knows its controls in the template's order; any other window its children
// in Qt's.
QList<QWidget*> ChildrenInOrder(HWND parent)
{
    if (auto* dialog = qobject_cast<DialogWindow*>(parent))
        return dialog->Controls();
    return parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// A null b matches every text, which lets a caller of FindWindowEx leave out the class or the
// name.
bool SameText(const QString& a, LPCTSTR b)
{
    return b == nullptr || a.compare(AnsiText::ToQt(b), Qt::CaseInsensitive) == 0;
}
} // namespace

HWND FindWindowEx(HWND parent, HWND childAfter, LPCTSTR className, LPCTSTR windowName)
{
    if (parent == nullptr)
        return nullptr;
    const QList<QWidget*> children = ChildrenInOrder(parent);
    // The search starts after childAfter: found at index 2, it gives 3. For a window that is not
    // among the children indexOf gives -1, hence 0, and the search ends below. Passing each result
    // back as childAfter walks through all the matches.
    int i = childAfter != nullptr ? children.indexOf(childAfter) + 1 : 0;
    if (childAfter != nullptr && i == 0)
        return nullptr;
    for (; i < children.size(); ++i) {
        QWidget* child = children[i];
        // Starts empty, so a procedure that leaves WM_GETTEXT unanswered gives an empty text to
        // compare, not stray bytes.
        char text[260] = "";
        SendMessage(child, WM_GETTEXT, WPARAM(sizeof text), reinterpret_cast<LPARAM>(text));
        if (SameText(child->property(WindowClasses::kNameProperty).toString(), className) &&
            SameText(AnsiText::ToQt(text), windowName))
            return child;
    }
    return nullptr;
}

HWND SetFocus(HWND window)
{
    // Read first, since setFocus may change it at once.
    QWidget* before = QApplication::focusWidget();
    if (window != nullptr)
        window->setFocus(Qt::OtherFocusReason);
    return before;
}

HWND GetFocus()
{
    return QApplication::focusWidget();
}

BOOL IsIconic(HWND window)
{
    return window != nullptr && window->isMinimized();
}

BOOL DestroyWindow(HWND window)
{
    if (window == nullptr)
        return FALSE;
    // Deletes at once, not on a later turn of the loop, and Qt deletes the child widgets too: no
    // handle to any of them may be used afterwards.
    delete window;
    // Nothing made later may come under the identifier of a part of it (MessageBox).
    DialogAccessible::RetireRecycledIdentifier();
    return TRUE;
}

BOOL SetWindowText(HWND window, LPCTSTR text)
{
    if (window == nullptr)
        return FALSE;
    // A null text is sent as an empty one, so a procedure gets a readable string from here.
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
    return TRUE;
}

int GetWindowTextLength(HWND window)
{
    return int(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text)
{
    // A missing control arrives as null, which SetWindowText answers with FALSE.
    return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount)
{
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    const HWND control = GetDlgItem(dialog, id);
    // Emptied before the lookup result is tested, so the caller has a terminated string even when
    // the control is missing.
    buffer[0] = '\0';
    if (control == nullptr)
        return 0;
    return UINT(SendMessage(control, WM_GETTEXT, WPARAM(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

// Qt keeps no queue that a program may search, so everything waiting is delivered with
// the input held back; what is not taken goes back into the queue in its order.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove)
{
    InputCatcher catcher;
    qApp->installEventFilter(&catcher);
    // Paints, timers and posted messages are handled here, so the program's own code may run, and
    // windows may go, before this call returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPeekMilliseconds);
    qApp->removeEventFilter(&catcher);

    BOOL found = FALSE;
    for (WaitingInput& input : catcher.caught) {
        if (!found && Matches(input.msg, window, first, last)) {
            found = TRUE;
            if (msg != nullptr)
                *msg = input.msg;
            // Without PM_REMOVE the match falls through and is queued again with the others, so a
            // later call can find it once more.
            if (remove & PM_REMOVE)
                continue;
        }
        // Qt owns a posted event and deletes it after delivery, hence release(). If the receiver
        // is gone, the copy is freed along with the catcher.
        if (input.receiver)
            QCoreApplication::postEvent(input.receiver, input.event.release());
    }
    return found;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (window == nullptr || rect == nullptr)
        return FALSE;
    // A top-level window is measured with its title bar and borders, a control by its own area in
    // screen coordinates. RECT's right and bottom lie just outside, unlike QRect's: left 10 and
    // width 100 give 110, where QRect::right() would say 109.
    const QRect frame = window->isWindow() ? window->frameGeometry()
                                           : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    *rect = RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (window == nullptr || point == nullptr)
        return FALSE;
    const QPoint client = window->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{client.x(), client.y()};
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (window == nullptr || paint == nullptr)
        return nullptr;
    auto* dc = new PaintContext;
    dc->window = window;
    dc->pixels = QImage(window->size(), QImage::Format_ARGB32);
    // Pixels the program does not draw stay transparent, so EndPaint leaves what the window shows
    // beneath them.
    dc->pixels.fill(Qt::transparent);
    dc->target = &dc->pixels;
    paint->hdc = dc;
    paint->fErase = FALSE;
    // The whole window is reported for painting, not just the part Qt asks for.
    paint->rcPaint = RECT{0, 0, window->width(), window->height()};
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == nullptr)
        return FALSE;
    // The cast holds only for a context that BeginPaint made; no other may be passed here.
    auto* dc = static_cast<PaintContext*>(paint->hdc);
    // Qt lets a widget be painted only during its paint event. Outside it the drawing is dropped,
    // but the context is still freed.
    if (window != nullptr && window->testAttribute(Qt::WA_WState_InPaintEvent)) {
        QPainter painter(window);
        painter.drawImage(0, 0, dc->pixels);
    }
    delete dc;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return kIconSize;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return 0;
        return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
        return 0;
    }
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    if (dc == nullptr || dc->target == nullptr || icon == nullptr)
        return FALSE;
    QPainter painter(dc->target);
    // QIcon scales down but not up: an icon whose only image is 16 pixels wide is drawn at that
    // size, with its corner at x, y.
    painter.drawPixmap(x, y, icon->pixmap(kIconSize, kIconSize));
    return TRUE;
}

HICON LoadIcon(HINSTANCE, LPCTSTR name)
{
    // An icon is known here by a number carried in the pointer, as MAKEINTRESOURCE makes it; a
    // real string finds nothing.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const int id = int(reinterpret_cast<std::uintptr_t>(name));
    // Loaded once and kept, as Windows keeps the icons of a module.
    static auto* const loaded = new std::map<int, QIcon*>;
    // The reference is the map's own entry, null for a new number, so assigning to it below stores
    // the icon. A number without a group stays null and is looked up again next time. The icons
    // belong to the map: callers must not delete them.
    auto& icon = (*loaded)[id];
    if (icon == nullptr) {
        const IconGroup* group = ModuleResources::FindIcon(id);
        if (group == nullptr)
            return nullptr;
        icon = MakeIcon(*group);
    }
    return icon;
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    auto* dialog = qobject_cast<DialogWindow*>(window);
    // Going back to the standard menu is not offered.
    if (dialog == nullptr || revert)
        return nullptr;
    return dialog->SystemMenu();
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCTSTR text)
{
    if (menu == nullptr)
        return FALSE;
    // The identifier goes into the action's data, where InsertMenu looks for it; a separator gets
    // none.
    if (flags & MF_SEPARATOR)
        menu->addSeparator();
    else
        menu->addAction(AnsiText::ToQt(text != nullptr ? text : ""))->setData(uint(id));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    if (menu == nullptr)
        return FALSE;
    const QList<QAction*> items = menu->actions();
    // Qt adds at the end when this stays null, as it does for an identifier that is not found.
    QAction* before = nullptr;
    if (flags & MF_BYPOSITION) {
        // With three items, position 1 inserts before the second, and position 3 finds none and
        // appends.
        before = int(position) < items.size() ? items[int(position)] : nullptr;
    } else {
        // A separator's empty data would read as 0 and pass for identifier 0, so separators are
        // skipped. The first match is kept, and submenus are not searched.
        for (QAction* item : items)
            if (!item->isSeparator() && item->data().toUInt() == position && before == nullptr)
                before = item;
    }
    if (flags & MF_SEPARATOR) {
        menu->insertSeparator(before);
        return TRUE;
    }
    // The menu is made the parent because insertAction does not take ownership; the item is then
    // deleted with the menu.
    auto* item = new QAction(AnsiText::ToQt(text != nullptr ? text : ""), menu);
    item->setData(uint(id));
    menu->insertAction(before, item);
    return TRUE;
}

namespace
{
int RunMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    QMessageBox box(IconOf(type), AnsiText::ToQt(caption != nullptr ? caption : "Errore"),
                    AnsiText::ToQtLines(text != nullptr ? text : ""), QMessageBox::Ok, owner);
    // By default Qt guesses the format and would turn a text with tags into rich text; this way it
    // appears as written.
    box.setTextFormat(Qt::PlainText);
    // Without an owner nothing is disabled: the box has a loop of its own.
    box.setWindowModality(Qt::NonModal);
    const QPointer<QWidget> guardedOwner(owner);
    // Only an owner found enabled is disabled and later enabled again. A second box over the same
    // owner thus leaves it disabled for the first.
    const bool disablesOwner = IsWindowEnabled(owner);
    if (disablesOwner)
        EnableWindow(owner, FALSE);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    // exec() would make the box modal despite the setting above, so it is shown and waited for in
    // a separate loop, which finished ends.
    box.show();
    loop.exec(QEventLoop::DialogExec);
    if (disablesOwner && guardedOwner)
        EnableWindow(guardedOwner, TRUE);
    // OK is the only button, so however the box is closed the answer is the same; type chooses
    // just the icon.
    return IDOK;
}
} // namespace

// A screen reader keeps what it learnt of an object by its identifier, which Qt hands out
// again once the object is gone: neither the box nor what follows it may take one of
// another window's.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    DialogAccessible::RetireRecycledIdentifier();
    const int result = RunMessageBox(owner, text, caption, type);
    // This has to follow RunMessageBox, whose return destroys the box; inside it the box would
    // still hold its identifier.
    DialogAccessible::RetireRecycledIdentifier();
    return result;
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}
