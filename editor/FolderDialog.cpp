// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

// The widgets' own dialog, whose accepting this class decides: a desktop's dialog would
// take only a folder that is there already.
FolderDialog::FolderDialog(QWidget* parent, const QString& title, const QString& accept)
    : QFileDialog(parent, title)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    setNameFilter(QStringLiteral("Cartelle (*)"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Dentro:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Nome della cartella:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Mostra:"));
    setLabelText(QFileDialog::Accept, accept);
}

// A name typed is the folder, whether it is there or not; the file dialog would step into
// one that is there instead.
void FolderDialog::accept()
{
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = name ? name->text().trimmed() : QString();
    if (typed.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    m_chosen = QDir::cleanPath(QDir(directory()).absoluteFilePath(typed));
    QDialog::accept();
}

QString FolderDialog::Ask(QWidget* parent, const QString& title, const QString& accept, const QString& start,
                          const QString& name)
{
    FolderDialog dialog(parent, title, accept);
    dialog.setDirectory(start);
    if (!name.isEmpty())
        dialog.selectFile(name);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : QString();
}

QString SaveAsPlace(const QString& quiz)
{
    const QFileInfo folder(quiz);
    const QFileInfo above(folder.absolutePath());
    QString place = above.absoluteFilePath();
    if (!above.isDir() || !above.isWritable()) {
        place = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (place.isEmpty() || !QFileInfo(place).isDir() || !QFileInfo(place).isWritable())
            place = QDir::homePath();
    }
    return QDir(place).absoluteFilePath(folder.fileName() + QStringLiteral("-copia"));
}
