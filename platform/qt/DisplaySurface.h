// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

/// A black-frame static that pictures are drawn onto directly. It owns the pixels of its
/// client area: what is drawn stays there until something is drawn over it or the
/// dialog's background is painted over it (Blank). Its own repaint shows the pixels with
/// the one-pixel black frame over their outermost ring, inside its 3-D edge.
class DisplaySurface : public QWidget
{
    Q_OBJECT

public:
    /// edge: the width of the 3-D border outside the client area (2 for a client edge,
    /// 1 for a static edge, 0 for none); the widget's geometry includes it.
    DisplaySurface(QWidget* parent, int edge);

    int Edge() const { return m_edge; }
    /// The client area in the widget's coordinates.
    QRect ClientRect() const;
    /// The client-area pixels as drawn, without the frame that the repaint puts over
    /// them. grab() gives the look on screen, edge and frame included.
    QImage Surface() const { return m_surface; }
    /// The pixels that drawing calls write into; Present() puts them on screen. They are
    /// the screen's device pixels, so that on a scaled screen a picture is stretched
    /// once, to its full sharpness, rather than drawn small and doubled.
    QImage* Pixels() { return &m_surface; }
    /// Shows the pixels now, or as soon as the paint event in progress has ended.
    void Present();
    /// Paints the dialog's background colour over all pixels, or over those of rect
    /// (client coordinates, in the widget's units).
    void Blank();
    void Blank(const QRect& rect);
    /// Schedules a repaint of rect, given in the pixels' own units.
    void UpdatePixels(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintEdge(QPainter& painter) const;
    void PaintFrame(QPainter& painter) const;
    bool InsideAnyPaintEvent() const;
    QImage FreshPixels() const;

    int m_edge;
    QImage m_surface;
};
