// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shlobj.h"

#include "AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <string>

struct ITEMIDLIST
{
    std::string path; // the file system's bytes
};

namespace
{
constexpr std::size_t kDisplayName = 260;

void CopyName(const QString& folder, LPTSTR displayName)
{
    if (displayName == nullptr)
        return;
    const std::string name = AnsiText::FromQt(QFileInfo(folder).fileName());
    const std::size_t copied = std::min(name.size(), kDisplayName - 1);
    std::memcpy(displayName, name.data(), copied);
    displayName[copied] = '\0';
}
} // namespace

namespace
{
// Files and folders both: a double click enters a folder, and the dialog's button takes
// the folder selected, as it takes a file. The desktop's own dialog could not.
class FileOrFolderDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && QFileInfo(chosen.front()).isDir()) {
            setFileMode(QFileDialog::Directory);
            QFileDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};
} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* info)
{
    if (info == nullptr)
        return nullptr;
    FileOrFolderDialog chooser(info->hwndOwner,
                               AnsiText::ToQt(info->lpszTitle != nullptr ? info->lpszTitle : ""), QDir::homePath());
    if (info->ulFlags & BIF_BROWSEINCLUDEFILES) {
        chooser.setFileMode(QFileDialog::ExistingFile);
        chooser.setOption(QFileDialog::DontUseNativeDialog);
    } else {
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
    }
    chooser.setWindowModality(Qt::ApplicationModal);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return nullptr;
    const QString folder = QDir::cleanPath(chooser.selectedFiles().front());
    CopyName(folder, info->pszDisplayName);
    return new ITEMIDLIST{QFile::encodeName(folder).toStdString()};
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE item, LPTSTR path, DWORD length, int)
{
    if (path == nullptr || length == 0)
        return FALSE;
    path[0] = '\0';
    if (item == nullptr || item->path.size() >= length)
        return FALSE;
    std::memcpy(path, item->path.c_str(), item->path.size() + 1);
    return TRUE;
}

void ILFree(PIDLIST_ABSOLUTE item)
{
    delete item;
}
