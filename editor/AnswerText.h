// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QuizNotions.h>

#include <QString>

#include <string>

/// An answer is a catalogue line, of which the game reads so many characters.
constexpr int kLongestAnswer = kLongestLine;

/// Why a text cannot be a catalogue line as the game reads it: too long, a character
/// that Windows-1252 lacks (named), or a line end or other control character. Empty when
/// it can.
QString LineRefusal(const QString& text);

/// A text typed or pasted made into one the catalogue holds as written: a line end or tab
/// becomes a space, other control characters and those Windows-1252 lacks are left out,
/// and `why` tells what was left out (empty when nothing was).
QString KeptOfLine(const QString& text, QString& why);

/// What the author is told when a line reaches the limit.
QString LengthLimit();

/// A text that LineRefusal accepts, as the catalogue's Windows-1252 bytes.
std::string ToCatalogue(const QString& text);
/// Catalogue bytes for the screen.
QString FromCatalogue(const std::string& bytes);
