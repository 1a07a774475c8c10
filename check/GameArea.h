// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/types.hpp>

/// The game's picture area on this desktop, in pixels: the picture frame of the game's
/// window template in the dialog units of the game's font, less its sunken edge. It
/// follows the desktop's font and the screen's resolution as the game's window does, so it
/// is larger than the authors' 353 × 220 on most Linux desktops. Needs a QGuiApplication.
cv::Size GamePictureArea();
