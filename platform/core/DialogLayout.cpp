// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogLayout.h"

#include "DialogTemplate.h"
#include "DialogWindow.h"
#include "FingerStyle.h"
#include "Trackbar.h"
#include "winuser.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace
{
const char kLayoutProperty[] = "sagomario-dialog-layout";

// The room a window's client area has on its screen: the free area less the frame the
// window manager puts around it, which is known only once it is on screen; a title bar
// of twice the text's height, and a few pixels a side, cover the usual ones.
QSize ClientRoom(const QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QSize();
    const QSize free = screen->availableGeometry().size();
    const int side = 4;
    const int title = 2 * QFontMetrics(QApplication::font()).height();
    return QSize(free.width() - 2 * side, free.height() - title - 2 * side);
}

bool Large(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}
} // namespace

DialogLayout::DialogLayout(DialogWindow& window, const DialogTemplate& dialog, const QFont& font)
    : QObject(&window),
      m_window(window),
      m_resizable(window.Resizable()),
      m_dialog(dialog),
      m_font(font),
      m_fontUnits(font),
      m_templateSize(dialog.cx * m_fontUnits.BaseX() / 4.0, dialog.cy * m_fontUnits.BaseY() / 8.0),
      m_normalScale(NormalScale()),
      m_normalUnits(m_fontUnits.Scaled(m_normalScale)),
      m_normalSize(m_normalUnits.Map(dialog.cx, dialog.cy)),
      m_scale(m_normalScale),
      m_units(m_normalUnits),
      m_client(m_normalSize)
{
    window.setProperty(kLayoutProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    window.installEventFilter(this);
}

const DialogLayout* DialogLayout::Of(const QWidget* window)
{
    if (window == nullptr)
        return nullptr;
    return qobject_cast<const DialogLayout*>(window->property(kLayoutProperty).value<QObject*>());
}

double DialogLayout::FittingScale(const QSizeF& dialog, const QSize& room)
{
    if (dialog.isEmpty() || room.isEmpty())
        return 1.0;
    return std::min(room.width() / dialog.width(), room.height() / dialog.height());
}

// A template that fits the screen keeps its font's units exactly.
double DialogLayout::NormalScale() const
{
    const QSize room = ClientRoom(m_window);
    if (room.isEmpty() || (m_templateSize.width() <= room.width() && m_templateSize.height() <= room.height()))
        return 1.0;
    return FittingScale(m_templateSize, room);
}

QFont DialogLayout::FontAt(double scale) const
{
    if (scale == 1.0)
        return m_font;
    QFont font = m_font;
    font.setPointSizeF(m_font.pointSizeF() * scale);
    return font;
}

void DialogLayout::Add(QWidget* control, const DialogControl& place)
{
    m_controls.push_back({control, &place});
    Place(m_controls.back());
    FitFingers(control);
}

bool DialogLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && !m_resizable) {
        if (event->type() == QEvent::WindowStateChange)
            FreeOrFixSize();
        else if (event->type() == QEvent::Resize)
            Follow(m_window.size());
    }
    return QObject::eventFilter(watched, event);
}

// Maximised by the window manager, the window may grow; back at its own size, it is
// fixed again.
void DialogLayout::FreeOrFixSize()
{
    if (Large(m_window))
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else if (m_window.minimumSize() != m_window.maximumSize())
        m_window.setFixedSize(m_normalSize);
}

void DialogLayout::Follow(const QSize& client)
{
    const double scale = client == m_normalSize ? m_normalScale : FittingScale(m_templateSize, client);
    if (scale == m_scale && client == m_client)
        return;
    LayOut(scale, client);
    const WPARAM how = Large(m_window) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    ::SendMessage(&m_window, WM_SIZE, how, MAKELPARAM(WORD(client.width()), WORD(client.height())));
}

void DialogLayout::LayOut(double scale, const QSize& client)
{
    m_scale = scale;
    m_client = client;
    m_units = scale == m_normalScale ? m_normalUnits : m_fontUnits.Scaled(scale);
    const QSize size = m_units.Map(m_dialog.cx, m_dialog.cy);
    m_origin = QPoint(std::max((client.width() - size.width()) / 2, 0),
                      std::max((client.height() - size.height()) / 2, 0));
    m_window.setFont(FontAt(scale));
    for (const Placed& placed : m_controls) {
        Place(placed);
        FitFingers(placed.control);
    }
}

void DialogLayout::Place(const Placed& placed) const
{
    const DialogControl& at = *placed.place;
    placed.control->setGeometry(m_units.Map(at.x, at.y, at.cx, at.cy).translated(m_origin));
}

// The thumb and the radio buttons' marks grow and shrink with the dialog, and grown, the
// thumb takes a fingertip at least; at the template's own unit they are the style's own.
void DialogLayout::FitFingers(QWidget* control)
{
    if (qobject_cast<Trackbar*>(control) == nullptr && qobject_cast<QRadioButton*>(control) == nullptr)
        return;
    if (m_scale == 1.0) {
        if (control->style() == m_fingers)
            control->setStyle(nullptr);
        return;
    }
    if (m_fingers == nullptr) {
        m_fingers = new FingerStyle;
        m_fingers->setParent(this);
    }
    m_fingers->SetScale(m_scale, m_scale > 1.0 ? FingerStyle::FingerOf(control) : 0);
    if (control->style() != m_fingers)
        control->setStyle(m_fingers);
    control->update();
}
