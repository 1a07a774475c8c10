// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

/// The program's memory policy, set once at start-up before any other thread runs.
void SetMemoryPolicy();
