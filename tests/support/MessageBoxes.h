// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QMessageBox;

/// The message box on screen, or nullptr.
QMessageBox* ShownMessageBox();

/// Calls back with the message box once it shows, polling as a player would look;
/// the callback runs inside whatever loop is running then (the box's own).
void WhenMessageBoxShows(const std::function<void(QMessageBox*)>& act);
