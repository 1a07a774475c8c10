#include "DisplaySurface.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

DisplaySurface::DisplaySurface(QWidget* parent, int edge)
    : QWidget(parent), m_edge(std::max(edge, 0))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface = QImage(ClientRect().size(), QImage::Format_RGB32);
    Blank();
}

QRect DisplaySurface::ClientRect() const
{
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
    Blank(m_surface.rect());
}

void DisplaySurface::Blank(const QRect& rect)
{
    const QRect area = rect.intersected(m_surface.rect());
    if (area.isEmpty())
        return;
    QPainter painter(&m_surface);
    painter.fillRect(area, palette().color(QPalette::Window));
    painter.end();
    update(area.translated(m_edge, m_edge));
}

void DisplaySurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintEdge(painter);
    painter.drawImage(ClientRect().topLeft(), m_surface);
    PaintFrame(painter);
}

void DisplaySurface::resizeEvent(QResizeEvent*)
{
    const QSize size = ClientRect().size();
    if (size == m_surface.size())
        return;
    QImage resized(size, QImage::Format_RGB32);
    if (!resized.isNull()) {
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
        const int shade = std::min(i, 1);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), topLeft[shade]);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft[shade]);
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
    painter.fillRect(QRect(client.left(), client.bottom(), client.width(), 1), frame);
    painter.fillRect(QRect(client.left(), client.top(), 1, client.height()), frame);
    painter.fillRect(QRect(client.right(), client.top(), 1, client.height()), frame);
}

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
