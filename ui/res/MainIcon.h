// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// The PNG images of the icon IDR_MAINFRAME, 48, 32 and 16 pixels square.
extern const unsigned char kMainIcon48[];
extern const std::size_t kMainIcon48Size;
extern const unsigned char kMainIcon32[];
extern const std::size_t kMainIcon32Size;
extern const unsigned char kMainIcon16[];
extern const std::size_t kMainIcon16Size;
