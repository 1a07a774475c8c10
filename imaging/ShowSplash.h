// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// Shows the intro picture in its own window "Orvalen" and returns once the player
/// has pressed a key in it or closed it. An unreadable picture gives an empty window
/// that waits all the same.
void ShowSplash(const std::string& path);
