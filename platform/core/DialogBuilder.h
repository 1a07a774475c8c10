#pragma once

#include "windef.h"

class DialogWindow;
class QWidget;
struct DialogTemplate;

/// Makes the window of a dialog template and its controls, hidden.
namespace DialogBuilder
{
DialogWindow* Build(const DialogTemplate& dialog, QWidget* owner);
}
