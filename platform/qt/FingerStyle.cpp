// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FingerStyle.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
// Enlarges a few of the desktop style's pixel metrics for touch. SetScale stores a factor and a
// minimum in pixels, which FingerOf can work out for a widget, and pixelMetric applies them
// whenever a size is asked for.
constexpr double kFingerMillimetres = 9.0;
constexpr double kMillimetresPerInch = 25.4;
} // namespace

void FingerStyle::SetScale(double scale, int finger)
{
    m_scale = scale;
    m_finger = finger;
}

int FingerStyle::FingerOf(const QWidget* widget)
{
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 dpi, 9 / 25.4 * 96 = 34.02, so 34 pixels.
    return int(std::lround(kFingerMillimetres / kMillimetresPerInch * dpi));
}

int FingerStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_SliderLength:
    case PM_SliderThickness:
    case PM_SliderControlThickness:
        // An own size of 20 at scale 1.5 gives 30; a finger of 34 raises it to 34.
        return std::max(int(std::lround(own * m_scale)), m_finger);
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return int(std::lround(own * m_scale));
    default:
        return own;
    }
}
