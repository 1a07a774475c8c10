// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

/// The game's texts are Windows-1252 bytes; names of files copied from Windows and texts
/// written by Linux editors arrive in UTF-8. These convert between the two.
namespace Windows1252
{
/// The character that a Windows-1252 byte stands for. The five bytes that the code page
/// leaves unassigned stand for the control characters of the same number, as Windows
/// itself converts them, so that every byte has a form.
char32_t ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a character, or -1 when the code page has none.
int FromUnicode(char32_t character);

/// Every byte of a Windows-1252 text in UTF-8.
std::string ToUtf8(std::string_view text);
} // namespace Windows1252
