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

// Callers hold it only as a pointer: SHBrowseForFolder allocates it, SHGetPathFromIDListEx reads
// it and ILFree deletes it.
struct ITEMIDLIST
{
    std::string path; // the file system's bytes
};

namespace
{
constexpr std::size_t kDisplayName = 260;

// The caller's buffer must have room for 260 bytes. At most 259 bytes of the name are copied,
// which leaves one for the terminator.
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
    /// The file or the folder chosen, once accepted.
    const QString& Chosen() const { return m_chosen; }

protected:
    void accept() override
    {
        const QStringList selected = selectedFiles();
        const QString typed = selected.size() == 1 ? selected.front() : QString();
        const QFileInfo info(typed);
        if (!typed.isEmpty() && !info.isDir()) {
            m_chosen = typed;
            QFileDialog::accept(); // a file, or a name it tells is missing
            return;
        }
        // A folder selected, or none: the folder shown, as a folder chooser takes it.
        m_chosen = typed.isEmpty() ? directory().absolutePath() : typed;
        QDialog::accept();
    }

private:
    QString m_chosen;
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
    if (chooser.exec() != QDialog::Accepted)
        return nullptr;
    const QString chosen = (info->ulFlags & BIF_BROWSEINCLUDEFILES) != 0 || chooser.selectedFiles().isEmpty()
                               ? chooser.Chosen()
                               : chooser.selectedFiles().front();
    if (chosen.isEmpty())
        return nullptr;
    const QString folder = QDir::cleanPath(chosen);
    CopyName(folder, info->pszDisplayName);
    return new ITEMIDLIST{QFile::encodeName(folder).toStdString()};
}

BOOL SHGetPathFromIDListEx(PCIDLIST_ABSOLUTE item, LPTSTR path, DWORD length, int)
{
    if (path == nullptr || length == 0)
        return FALSE;
    // Emptied before the checks, so a failure still leaves a valid string.
    path[0] = '\0';
    // The terminator needs a byte too: a path of 10 bytes fits only from length 11.
    if (item == nullptr || item->path.size() >= length)
        return FALSE;
    std::memcpy(path, item->path.c_str(), item->path.size() + 1);
    return TRUE;
}

void ILFree(PIDLIST_ABSOLUTE item)
{
    delete item;
}
