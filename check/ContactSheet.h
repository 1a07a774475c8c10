// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <string>

struct FolderCheck;

/// Where the parts of a contact sheet lie, for those who read one back.
namespace SheetLayout
{
constexpr int kMargin = 16;
constexpr int kGap = 8;
constexpr int kTitleHeight = 44;
constexpr int kHeadingHeight = 24;
constexpr int kRowTitleHeight = 26;
constexpr int kRowGap = 14;
constexpr int kAnswersWidth = 300;
constexpr int kPlotWidth = 280;
/// The top left corner of row r's cell c (0 to 3: the outline at 300, 200, 100, 0;
/// 4: the full picture).
int CellX(int cell);
int RowY(int row);
} // namespace SheetLayout

/// One row per question: the outline as the picture area shows it at 300, 200, 100 and 0,
/// the full picture, the three answers with the right one marked, and how much of the
/// outline shows as the slider goes from 300 to 0, with the difficulty figure.
/// Needs the application object of QtGui for its fonts.
QImage DrawContactSheet(const FolderCheck& check, const std::string& title);
