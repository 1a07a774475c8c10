// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

/// A quiz in one file, for the File menu: the quiz exported as a package, and a package
/// opened by unpacking it into a new folder of the author's choice, where it is edited.
namespace PackageFiles
{
/// The path names a package: a file whose name ends in .sagomario or .zip.
bool IsPackage(const QString& path);

/// Apri…'s dialog, that takes a quiz's folder or a package; empty when cancelled.
QString ChooseQuiz(QWidget* parent);

/// Unpacks the package into the folder, which it makes and which must not exist: empty
/// on success, else why not, as a clause. A refused package leaves no folder.
QString UnpackInto(const QString& package, const QString& folder);
/// Asks for a new folder and unpacks the package there; the folder, or empty when
/// cancelled or refused (told in a box).
QString UnpackChosen(QWidget* parent, const QString& package);

/// Writes the quiz of the folder as the package: empty on success, else why not.
QString ExportTo(const QString& quizFolder, const QString& package);
/// Asks for the package's name and writes it; false when cancelled or refused (told).
bool ExportChosen(QWidget* parent, const QString& quizFolder);
} // namespace PackageFiles
