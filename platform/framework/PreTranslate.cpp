#include "PreTranslate.h"

#include "CWnd.h"
#include "winuser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace
{
// The virtual-key code that Windows gives the key; 0 for keys nobody here asks about.
WPARAM VirtualKeyOf(const QKeyEvent& key)
{
    const int code = key.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        const int digit = code - Qt::Key_0;
        return WPARAM((key.modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 + digit : '0' + digit);
    }
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return WPARAM('A' + (code - Qt::Key_A));
    switch (code) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        return 0;
    }
}

class PreTranslateFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Qt hands a key to the window's surface first and then to the focused widget;
        // only the second is the control's key.
        auto* control = qobject_cast<QWidget*>(receiver);
        if (control == nullptr)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        MSG msg;
        msg.hwnd = control;
        msg.message = (key.modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = VirtualKeyOf(key);
        msg.time = DWORD(key.timestamp());
        return msg.wParam != 0 && Offer(control, msg);
    }

private:
    // A window whose input is disabled, under a modal dialog, is offered nothing.
    static bool Offer(QWidget* control, MSG& msg)
    {
        if (!::IsWindowEnabled(control->window()))
            return false;
        for (QWidget* window = control; window != nullptr; window = window->parentWidget()) {
            CWnd* object = CWnd::FromHandlePermanent(window);
            if (object != nullptr && object->PreTranslateMessage(&msg))
                return true;
            if (window->isWindow())
                break;
        }
        return false;
    }
};
} // namespace

namespace PreTranslate
{
void Install()
{
    static QPointer<PreTranslateFilter> installed;
    if (installed || qApp == nullptr)
        return;
    installed = new PreTranslateFilter(qApp);
    qApp->installEventFilter(installed);
}
} // namespace PreTranslate
