// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

/// The desktop's style, with the parts a finger must hit grown with the dialog: the
/// slider's thumb and the radio buttons' marks are as many times their size as the
/// dialog unit is, and the thumb is never smaller than a fingertip.
class FingerStyle : public QProxyStyle
{
    Q_OBJECT

public:
    FingerStyle() = default;

    /// How many times its own dialog unit the dialog is laid out at, and a fingertip's
    /// width in pixels.
    void SetScale(double scale, int finger);
    /// A fingertip, 9 mm, in the widget's pixels on its screen.
    static int FingerOf(const QWidget* widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    double m_scale = 1.0;
    int m_finger = 0;
};
