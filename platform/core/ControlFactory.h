#pragma once

class DialogUnits;
class DialogWindow;
class QWidget;
struct DialogControl;

/// Makes the Qt widget that stands for one control of a dialog template, placed, with
/// its identifier, and wired so that its notifications reach the dialog as messages.
namespace ControlFactory
{
/// nullptr for a window class that no dialog of the program uses.
QWidget* Create(const DialogControl& control, DialogWindow& dialog, const DialogUnits& units);

/// The control's identifier, as the template gives it.
int IdOf(const QWidget* control);
} // namespace ControlFactory
