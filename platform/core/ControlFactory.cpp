#include "ControlFactory.h"

#include "AnsiText.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "DialogWindow.h"
#include "DisplaySurface.h"
#include "GroupBox.h"
#include "Trackbar.h"
#include "commctrl.h"
#include "winuser.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include <cstring>

namespace
{
const char kIdProperty[] = "dlgCtrlId";

QString TextOf(const DialogControl& control)
{
    if (control.text == nullptr || IS_INTRESOURCE(control.text))
        return QString();
    return AnsiText::ToQt(control.text);
}

// Windows takes a click anywhere in the button's rectangle, not only on its text.
class RadioButton : public QRadioButton
{
public:
    RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

// Statics, frames and group boxes let the mouse through to what lies under them.
void LetMouseThrough(QWidget* widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QWidget* CreateButton(const DialogControl& control, DialogWindow& dialog)
{
    switch (control.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
        auto* button = new QPushButton(TextOf(control), &dialog);
        button->setAutoDefault(false);
        button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return button;
    }
    case BS_AUTORADIOBUTTON:
        return new RadioButton(TextOf(control), &dialog);
    case BS_GROUPBOX: {
        auto* box = new GroupBox(TextOf(control), &dialog);
        LetMouseThrough(box);
        return box;
    }
    default:
        return nullptr;
    }
}

// Without SS_NOPREFIX an ampersand marks the next letter and "&&" stands for itself.
QString StaticText(const DialogControl& control)
{
    QString text = TextOf(control);
    if (control.style & SS_NOPREFIX)
        return text;
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QWidget* CreateStatic(const DialogControl& control, DialogWindow& dialog)
{
    QWidget* widget = nullptr;
    switch (control.style & SS_TYPEMASK) {
    case SS_BLACKFRAME:
        widget = new DisplaySurface(&dialog, control.exStyle & WS_EX_CLIENTEDGE   ? 2
                                             : control.exStyle & WS_EX_STATICEDGE ? 1
                                                                                  : 0);
        break;
    case SS_ICON: {
        auto* label = new QLabel(&dialog);
        const HICON icon = LoadIcon(nullptr, control.text);
        if (icon != nullptr)
            label->setPixmap(icon->pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
        widget = label;
        break;
    }
    case SS_LEFT: {
        auto* label = new QLabel(StaticText(control), &dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    default:
        return nullptr;
    }
    LetMouseThrough(widget);
    return widget;
}

QWidget* CreateEdit(const DialogControl& control, DialogWindow& dialog)
{
    if (control.style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(&dialog);
        edit->setReadOnly(control.style & ES_READONLY);
        edit->setTextInteractionFlags(edit->textInteractionFlags() | Qt::TextSelectableByKeyboard);
        // Lines run on to the right unless the box has neither a horizontal scroll bar
        // nor horizontal scrolling, as Windows wraps only then.
        const bool wraps = !(control.style & (WS_HSCROLL | ES_AUTOHSCROLL));
        edit->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(control.style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(control.style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setTabChangesFocus(true);
        edit->setPlainText(TextOf(control));
        return edit;
    }
    auto* edit = new QLineEdit(TextOf(control), &dialog);
    edit->setReadOnly(control.style & ES_READONLY);
    const DWORD align = control.style & (ES_CENTER | ES_RIGHT);
    edit->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                        : align == ES_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    return edit;
}

QWidget* CreateWidget(const DialogControl& control, DialogWindow& dialog)
{
    const char* windowClass = control.windowClass != nullptr ? control.windowClass : "";
    if (std::strcmp(windowClass, "Button") == 0)
        return CreateButton(control, dialog);
    if (std::strcmp(windowClass, "Static") == 0)
        return CreateStatic(control, dialog);
    if (std::strcmp(windowClass, "Edit") == 0)
        return CreateEdit(control, dialog);
    if (std::strcmp(windowClass, TRACKBAR_CLASS) == 0)
        return new Trackbar(&dialog, control.style);
    return nullptr;
}

// Tab reaches the controls with WS_TABSTOP; a click focuses any control that takes
// input, and statics never take the focus.
Qt::FocusPolicy FocusPolicyOf(const DialogControl& control, const QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return Qt::NoFocus;
    return control.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus;
}

void SendClicked(DialogWindow* dialog, QAbstractButton* button)
{
    const int id = ControlFactory::IdOf(button);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
                  reinterpret_cast<LPARAM>(button));
}

void Wire(QWidget* widget, DialogWindow& dialog)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr)
        return;
    DialogWindow* target = &dialog;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [target, button] { SendClicked(target, button); });
}

void Place(QWidget* widget, const DialogControl& control, const DialogUnits& units)
{
    QRect geometry = units.Map(control.x, control.y, control.cx, control.cy);
    // An icon static takes the size of its icon.
    if (qobject_cast<QLabel*>(widget) != nullptr && (control.style & SS_TYPEMASK) == SS_ICON)
        geometry.setSize(QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    widget->setGeometry(geometry);
}
} // namespace

namespace ControlFactory
{
QWidget* Create(const DialogControl& control, DialogWindow& dialog, const DialogUnits& units)
{
    QWidget* widget = CreateWidget(control, dialog);
    if (widget == nullptr)
        return nullptr;
    widget->setProperty(kIdProperty, control.id);
    Place(widget, control, units);
    widget->setFocusPolicy(FocusPolicyOf(control, widget));
    widget->setEnabled(!(control.style & WS_DISABLED));
    if (!(control.style & WS_VISIBLE))
        widget->hide();
    Wire(widget, dialog);
    return widget;
}

int IdOf(const QWidget* control)
{
    const QVariant id = control != nullptr ? control->property(kIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : 0;
}
} // namespace ControlFactory
