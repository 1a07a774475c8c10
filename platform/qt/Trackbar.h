#pragma once

#include "windef.h"

#include <QSlider>

/// The trackbar control: a slider whose minimum is at the top (or left), moved by the
/// keys as Windows moves it, that tells its dialog NM_CUSTOMDRAW at the start of every
/// paint and, with TBS_TOOLTIPS, shows its position while the thumb is dragged.
class Trackbar : public QSlider
{
    Q_OBJECT

public:
    Trackbar(QWidget* dialog, DWORD style);

    /// The trackbar messages (TBM_...).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetRangeEnd(bool minimum, int value, bool redraw);
    void ShowPositionTip();
    void NotifyCustomDraw();
};
