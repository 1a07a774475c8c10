#pragma once

#include "windef.h"

#include <QString>

/// What the controls' own classes do with the messages sent to them, and their texts.
namespace ControlProcs
{
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The window's text as Windows keeps it: a multi-line edit's line breaks are CR LF.
QString TextOf(const QWidget* window);
void SetText(QWidget* window, const QString& text);
} // namespace ControlProcs
