// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// Every byte of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
