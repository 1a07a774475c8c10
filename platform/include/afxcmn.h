#pragma once

// The framework's classes of the common controls.

#include "CSliderCtrl.h"
#include "commctrl.h"
