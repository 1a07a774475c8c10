// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <string_view>

/// The one place where texts cross between the program's Windows-1252 bytes and Qt.
namespace AnsiText
{
QString ToQt(std::string_view bytes);
/// Characters that Windows-1252 cannot hold become '?'.
std::string FromQt(const QString& text);
/// A text with Windows line ends (CR LF) as Qt shows line breaks (LF), and back.
QString ToQtLines(std::string_view bytes);
std::string FromQtLines(const QString& text);
} // namespace AnsiText
