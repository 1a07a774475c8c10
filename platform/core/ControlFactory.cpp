// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlFactory.h"

#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "DialogWindow.h"
#include "WindowClasses.h"
#include "winuser.h"

#include <QVariant>
#include <QWidget>

namespace
{
// Tab reaches the controls with WS_TABSTOP; a click focuses any control that takes
// input, and statics never take the focus.
Qt::FocusPolicy FocusPolicyOf(const DialogControl& control, const QWidget* widget)
{
    // The attribute must already be set when this runs, so a window class has to set it while
    // making its widget.
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return Qt::NoFocus;
    return control.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus;
}
} // namespace

namespace ControlFactory
{
QWidget* Create(const DialogControl& control, DialogWindow& dialog, const DialogUnits& units)
{
    const WindowClass* windowClass = WindowClasses::Find(control.windowClass);
    if (windowClass == nullptr)
        return nullptr;
    // The dialog is passed as the parent. A class may return an empty ControlWindow for a style it
    // does not handle, as MakeButtonClass does, hence the null check below.
    const ControlWindow made = windowClass->make(control, &dialog);
    QWidget* widget = made.widget;
    if (widget == nullptr)
        return nullptr;
    ::SetWindowLongPtr(widget, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(made.procedure));
    ::SetWindowLongPtr(widget, GWLP_ID, LONG_PTR(control.id));
    // Leaves the class's name readable from the widget alone.
    widget->setProperty(WindowClasses::kNameProperty, QString::fromLatin1(windowClass->name));
    widget->setGeometry(units.Map(control.x, control.y, control.cx, control.cy));
    widget->setFocusPolicy(FocusPolicyOf(control, widget));
    widget->setEnabled(!(control.style & WS_DISABLED));
    // Qt shows a child together with its parent unless it was hidden explicitly, so a control
    // without WS_VISIBLE needs this call to stay hidden when the dialog opens.
    if (!(control.style & WS_VISIBLE))
        widget->hide();
    return widget;
}
} // namespace ControlFactory
