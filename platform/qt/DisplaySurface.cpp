// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplaySurface.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

// Keeps a display area's picture in an image, m_surface, and copies it to the screen at every
// paint, so that what was drawn survives being covered or repainted. The image spans only the
// client area inside the edge and is held in device pixels, while the widget's geometry is in its
// own units; changes to it show once Present(), Blank() or UpdatePixels() has asked for a paint. A
// negative edge counts as none.
DisplaySurface::DisplaySurface(QWidget* parent, int edge)
    : QWidget(parent), m_edge(std::max(edge, 0))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // New pixels are uninitialised, so Blank() must follow before the first paint.
    m_surface = FreshPixels();
    Blank();
}

QRect DisplaySurface::ClientRect() const
{
    // Clamped for a widget smaller than its edges: a width of 3 with an edge of 2 gives 0, not -1.
    const int width = std::max(this->width() - 2 * m_edge, 0);
    const int height = std::max(this->height() - 2 * m_edge, 0);
    return QRect(m_edge, m_edge, width, height);
}

void DisplaySurface::Present()
{
    // Drawing happens inside the help slider's paint event too; painting this widget
    // into the same backing store from there would nest two painters, so it waits.
    if (InsideAnyPaintEvent())
        update();
    else
        repaint();
}

void DisplaySurface::Blank()
{
    Blank(QRect(QPoint(0, 0), ClientRect().size()));
}

// The painter works in the widget's units on the pixels too, so that a blanked rect
// covers every device pixel under it.
void DisplaySurface::Blank(const QRect& rect)
{
    // The rect counts from the client area's corner, as the image does; only the update below adds
    // the edge.
    const QRect area = rect.intersected(QRect(QPoint(0, 0), ClientRect().size()));
    if (area.isEmpty())
        return;
    QPainter painter(&m_surface);
    painter.fillRect(area, palette().color(QPalette::Window));
    painter.end();
    update(area.translated(m_edge, m_edge));
}

// Takes device pixels and rounds outwards to whole widget units. At a ratio of 1.5 and an edge of
// 2, x = 10 and width 4 become 6.67 to 9.33, thus 6 to 10, and the update starts at x = 8 and is 4
// wide.
void DisplaySurface::UpdatePixels(const QRect& rect)
{
    const qreal ratio = m_surface.devicePixelRatioF();
    const QRectF scaled(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio);
    update(scaled.toAlignedRect().translated(m_edge, m_edge));
}

QImage DisplaySurface::FreshPixels() const
{
    const qreal ratio = devicePixelRatioF();
    // A client area of 200 × 100 at a ratio of 1.5 gets 300 × 150 pixels. Setting the ratio on the
    // image lets painters go on using 200 × 100.
    QImage pixels(ClientRect().size() * ratio, QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    return pixels;
}

void DisplaySurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintEdge(painter);
    painter.drawImage(ClientRect().topLeft(), m_surface);
    // Painted last, over the picture's outermost pixels, and never into m_surface, so the stored
    // picture stays whole.
    PaintFrame(painter);
}

void DisplaySurface::resizeEvent(QResizeEvent*)
{
    QImage resized = FreshPixels();
    // The ratio is compared too, because the same number of pixels can stand for a different size
    // in widget units.
    if (resized.size() == m_surface.size() && resized.devicePixelRatioF() == m_surface.devicePixelRatioF())
        return;
    if (!resized.isNull()) {
        // The old picture stays at the top left: growth shows the window's colour around it,
        // shrinking cuts it off for good.
        resized.fill(palette().color(QPalette::Window));
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_surface);
    }
    m_surface = resized;
}

void DisplaySurface::PaintEdge(QPainter& painter) const
{
    // Sunken, as Windows draws a client edge: the outer ring in shadow and highlight,
    // the inner one (client edge only) in dark shadow and light.
    const QPalette& colours = palette();
    const QColor topLeft[] = {colours.color(QPalette::Dark), colours.color(QPalette::Shadow)};
    const QColor bottomRight[] = {colours.color(QPalette::Light),
                                  colours.color(QPalette::Midlight)};
    QRect ring = rect();
    for (int i = 0; i < m_edge && ring.width() > 0 && ring.height() > 0; ++i) {
        // Every ring after the second keeps the inner shades.
        const int shade = std::min(i, 1);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft[shade]);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft[shade]);
        // Drawn after the top and left strips, so the light sides take the two corners they share
        // with them.
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight[shade]);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight[shade]);
        ring.adjust(1, 1, -1, -1);
    }
}

void DisplaySurface::PaintFrame(QPainter& painter) const
{
    const QRect client = ClientRect();
    if (client.isEmpty())
        return;
    const QColor frame = Qt::black;
    painter.fillRect(QRect(client.left(), client.top(), client.width(), 1), frame);
    // QRect's bottom() and right() are the last row and column inside the rect, so the frame stays
    // within the client area.
    painter.fillRect(QRect(client.left(), client.bottom(), client.width(), 1), frame);
    painter.fillRect(QRect(client.left(), client.top(), 1, client.height()), frame);
    painter.fillRect(QRect(client.right(), client.top(), 1, client.height()), frame);
}

// Qt sets this attribute on a widget while its paint event runs. The whole window is searched, at
// any depth, because its widgets share one backing store.
bool DisplaySurface::InsideAnyPaintEvent() const
{
    const QWidget* top = window();
    if (top->testAttribute(Qt::WA_WState_InPaintEvent))
        return true;
    const QList<QWidget*> widgets = top->findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return widget->testAttribute(Qt::WA_WState_InPaintEvent);
    });
}
