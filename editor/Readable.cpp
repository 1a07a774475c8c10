// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Readable.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr double kText = 4.5;
constexpr double kOutline = 3.0;
// A little above the guidelines' figures: a colour rounded to 8 bits stays above them.
constexpr double kMargin = 0.05;

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) + 0.0722 * Channel(rgb.blue());
}

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// A text drawn half-transparent, as a field's placeholder is, reads as the colour it
// makes on its ground.
QColor Opaque(const QColor& colour, const QColor& ground)
{
    return Mix(ground, colour, colour.alphaF());
}

void MendText(QPalette& palette, QPalette::ColorGroup group, QPalette::ColorRole ground,
              QPalette::ColorRole text, double ratio = kText)
{
    const QColor back = palette.color(group, ground);
    const QColor shown = Opaque(palette.color(group, text), back);
    if (ContrastRatio(shown, back) < ratio)
        palette.setColor(group, text, WithContrast(shown, back, ratio + kMargin));
}

// The selection keeps its text colour, which the desktop chose to stand on it; its ground
// goes darker or lighter.
void MendSelection(QPalette& palette, QPalette::ColorGroup group)
{
    const QColor text = palette.color(group, QPalette::HighlightedText);
    const QColor ground = palette.color(group, QPalette::Highlight);
    if (ContrastRatio(text, ground) < kText)
        palette.setColor(group, QPalette::Highlight, WithContrast(ground, text, kText + kMargin));
}

// Over the desktop's own drawing of a control, an outline that tells it from its ground:
// the default style draws fields, boxes and the slider's handle in a grey of 2:1.
class OutlineStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        switch (element) {
        case PE_FrameLineEdit:
        case PE_IndicatorCheckBox:
        case PE_PanelButtonCommand:
            Outline(painter, option->rect, *option, false);
            break;
        case PE_PanelButtonTool:
            if (option->state & (State_Raised | State_Sunken | State_On))
                Outline(painter, option->rect, *option, false);
            break;
        case PE_IndicatorRadioButton:
            Outline(painter, option->rect, *option, true);
            break;
        default:
            break;
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_Slider)
            Outline(painter, subControlRect(control, option, SC_SliderHandle, widget), *option, false);
    }

private:
    static void Outline(QPainter* painter, const QRect& rect, const QStyleOption& option, bool round)
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, round);
        painter->setBrush(Qt::NoBrush);
        // The keyboard's focus is the desktop's own ring, drawn inside.
        const QColor colour = (option.state & State_HasFocus) && !round
                                  ? WithContrast(option.palette.color(QPalette::Highlight),
                                                 option.palette.color(QPalette::Window), kOutline + kMargin)
                                  : OutlineColour(option.palette);
        // A round outline is smoothed: a little wider, so that its middle keeps its colour.
        painter->setPen(QPen(colour, round ? 1.5 : 1));
        const QRectF line = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (round)
            painter->drawEllipse(line);
        else
            painter->drawRect(line);
        painter->restore();
    }
};

// The desktop may change its palette while the editor runs: the new one is mended too.
class PaletteMender : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            Mend();
        return false;
    }

    static void Mend()
    {
        const QPalette palette = QApplication::palette();
        const QPalette readable = ReadablePalette(palette);
        // Setting it again would come back here.
        if (readable != palette)
            QApplication::setPalette(readable);
    }
};
} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Towards black on a light ground, towards white on a dark one, or the other way when
// that way cannot reach the ratio.
QColor WithContrast(const QColor& colour, const QColor& ground, double ratio)
{
    const QColor opaque = colour.toRgb();
    if (ContrastRatio(opaque, ground) >= ratio)
        return opaque;
    const bool lightGround = Luminance(ground) > 0.18;
    for (const QColor& end : lightGround ? std::array{QColor(Qt::black), QColor(Qt::white)}
                                         : std::array{QColor(Qt::white), QColor(Qt::black)}) {
        if (ContrastRatio(end, ground) < ratio)
            continue;
        for (int step = 1; step <= 100; ++step) {
            const QColor mixed = Mix(opaque, end, step / 100.0);
            if (ContrastRatio(mixed, ground) >= ratio)
                return mixed;
        }
    }
    return lightGround ? QColor(Qt::black) : QColor(Qt::white);
}

QPalette ReadablePalette(QPalette palette)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        MendText(palette, group, QPalette::Window, QPalette::WindowText);
        MendText(palette, group, QPalette::Base, QPalette::Text);
        MendText(palette, group, QPalette::AlternateBase, QPalette::Text);
        MendText(palette, group, QPalette::Base, QPalette::PlaceholderText);
        MendText(palette, group, QPalette::Button, QPalette::ButtonText);
        MendText(palette, group, QPalette::ToolTipBase, QPalette::ToolTipText);
        MendSelection(palette, group);
    }
    // The guidelines leave a disabled control out, and the desktop greys it on purpose; but
    // a dark desktop's grey can vanish on its ground: it is kept as readable as an outline.
    MendText(palette, QPalette::Disabled, QPalette::Window, QPalette::WindowText, kOutline);
    MendText(palette, QPalette::Disabled, QPalette::Button, QPalette::ButtonText, kOutline);
    MendText(palette, QPalette::Disabled, QPalette::Base, QPalette::Text, kOutline);
    return palette;
}

// The window's text mixed into its ground, as far as stands out from the window, the
// buttons and the fields alike.
QColor OutlineColour(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const auto enough = [&palette](const QColor& outline) {
        for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::Button})
            if (ContrastRatio(outline, palette.color(ground)) < kOutline + kMargin)
                return false;
        return true;
    };
    for (int step = 30; step <= 100; step += 5) {
        const QColor outline = Mix(window, text, step / 100.0);
        if (enough(outline))
            return outline;
    }
    return text;
}

QColor MarkedGround(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    for (const double share : {0.3, 0.2, 0.1}) {
        const QColor tint = Mix(base, palette.color(QPalette::Highlight), share);
        if (ContrastRatio(text, tint) >= kText + kMargin)
            return tint;
    }
    return base;
}

void MakeReadable()
{
    static QPointer<QObject> mender;
    if (mender)
        return;
    // A new style brings its own palette back: the desktop's is kept.
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new OutlineStyle);
    QApplication::setPalette(palette);
    mender = new PaletteMender(qApp);
    qApp->installEventFilter(mender);
    PaletteMender::Mend();
}
