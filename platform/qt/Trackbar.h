// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSlider>

/// The trackbar's widget: a slider whose minimum is at the top (or left), moved by the
/// keys as Windows moves it, that tells when each of its paints starts, shows a dotted
/// frame while it has the focus, and can show its position while the thumb is dragged
/// or moved by keys.
class Trackbar : public QSlider
{
    Q_OBJECT

public:
    Trackbar(QWidget* parent, Qt::Orientation orientation, TickPosition ticks, bool positionTips);

    /// Sets the lowest or highest position; until the program sets a page size, a page
    /// is a fifth of the range.
    void SetRangeEnd(bool minimum, int value, bool redraw);

signals:
    /// At the start of every paint, before anything is painted. A receiver may destroy
    /// the slider; the paint then ends there.
    void PaintStarting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// Shown until the drag ends, or for the time given.
    void ShowPositionTip(int milliseconds = -1);
    void PaintFocusFrame();
    void PaintThumbOutline();

    bool m_positionTips;
};
