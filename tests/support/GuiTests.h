// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// Runs the tests of real widgets: dialogs, display areas and OpenCV's window need the
/// application object, as in the program. A test program's main registers the
/// resources its tests use and then calls this.
int RunGuiTests(int argc, char** argv);
