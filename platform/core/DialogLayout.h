// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DialogUnits.h"

#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QSizeF>

#include <vector>

class DialogWindow;
class FingerStyle;
class QWidget;
struct DialogControl;
struct DialogTemplate;

/// Where a dialog's controls stand. At the window's own size: the template's layout in
/// the units of its font, or, for a template larger than the screen's free area, at the
/// largest dialog unit that fits there. Maximised or at full screen: at the largest
/// dialog unit that fits the window, centred in it, so that the template keeps its
/// proportions and every control grows with it, its font too. Each new layout sends the
/// dialog WM_SIZE. A dialog the user may resize keeps its controls where they are.
class DialogLayout : public QObject
{
    Q_OBJECT

public:
    DialogLayout(DialogWindow& window, const DialogTemplate& dialog, const QFont& font);

    /// The units and the font of the window's own size.
    const DialogUnits& NormalUnits() const { return m_normalUnits; }
    QFont NormalFont() const { return FontAt(m_normalScale); }
    /// Places the control now and at every new layout.
    void Add(QWidget* control, const DialogControl& place);

    /// The units the controls stand at, and where the template's top left lands.
    const DialogUnits& Units() const { return m_units; }
    QPoint Origin() const { return m_origin; }
    /// How many times the font's own unit that is.
    double Scale() const { return m_scale; }

    /// The layout of a dialog window, or nullptr.
    static const DialogLayout* Of(const QWidget* window);
    /// The largest factor by which a dialog of this size fits the room.
    static double FittingScale(const QSizeF& dialog, const QSize& room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed
    {
        QWidget* control;
        const DialogControl* place;
    };
    double NormalScale() const;
    QFont FontAt(double scale) const;
    void Follow(const QSize& client);
    void LayOut(double scale, const QSize& client);
    void Place(const Placed& placed) const;
    void FitFingers(QWidget* control);
    void FreeOrFixSize();

    // A plain widget by the time the window's destructor sends its last events.
    QWidget& m_window;
    const bool m_resizable;
    const DialogTemplate& m_dialog;
    const QFont m_font;
    const DialogUnits m_fontUnits;
    // The template's size in the font's units, unrounded.
    const QSizeF m_templateSize;
    const double m_normalScale;
    const DialogUnits m_normalUnits;
    const QSize m_normalSize;
    double m_scale;
    DialogUnits m_units;
    QPoint m_origin;
    QSize m_client;
    std::vector<Placed> m_controls;
    FingerStyle* m_fingers = nullptr;
};
