// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueSave.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace
{
// Replaces the catalogue in steps: the folder is tested, the old file copied aside, the new bytes
// written to a temporary file and synced, and only then does a rename put them in place. CopyAside
// and SaveCatalogue share WriteWhole, which leaves its file uncommitted on success, so each caller
// has to commit it. Causes travel through errno, which SaveCatalogue clears before the copy and
// again before the write.
std::string Because(int error)
{
    const std::string cause = ErrorCause(error);
    return cause.empty() ? std::string() : ": " + cause;
}

bool Proceed(const std::function<bool(SaveStep)>& goOn, SaveStep step)
{
    return !goOn || goOn(step);
}

// The rename is only lasting once the folder's entry is on the disk too.
void SyncFolder(const std::string& file)
{
    // A folder opens for reading only, which is enough for fsync.
    const int folder = ::open(std::filesystem::path(file).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Everything of the save that may fail short of the rename; false leaves the target as
// it was, and a QSaveFile that is not committed removes its temporary file.
bool WriteWhole(QSaveFile& file, const QByteArray& bytes, const std::function<bool(SaveStep)>& goOn,
                SaveStep step)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The order matters: flush hands Qt's buffer to the system, and fsync can put on the disk only
    // what the system already has. goOn is asked last, when the bytes are complete.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0 ||
        !Proceed(goOn, step)) {
        file.cancelWriting();
        return false;
    }
    return true;
}

bool CopyAside(const QString& catalogue, const std::string& backup, const std::function<bool(SaveStep)>& goOn)
{
    QFile previous(catalogue);
    // On a first save there is nothing to copy and no backup is made, but goOn is still asked, so
    // the step can be made to fail here too.
    if (!previous.exists())
        return Proceed(goOn, SaveStep::Backup);
    if (!previous.open(QIODevice::ReadOnly))
        return false;
    QSaveFile copy(QString::fromStdString(backup));
    // An older backup is replaced only by the commit, once the new copy is complete.
    return WriteWhole(copy, previous.readAll(), goOn, SaveStep::Backup) && copy.commit();
}
} // namespace

std::string ErrorCause(int error)
{
    switch (error) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return "permesso negato: l'utente non può scrivere lì";
    case EROFS:
        return "il disco è di sola lettura";
    case ENOSPC:
        return "il disco è pieno";
    case EDQUOT:
        return "lo spazio concesso all'utente sul disco è esaurito";
    case ENOENT:
        return "la cartella non esiste";
    case ENOTDIR:
        return "il percorso non è una cartella";
    case EIO:
        return "errore di lettura o scrittura del disco";
    default:
        return "errore del sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

std::string UnwritableFolder(const std::string& folder)
{
    // Creating and renaming files in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return {};
    return "la cartella " + folder + " non si può scrivere: " + ErrorCause(errno);
}

std::string BackupPath(const std::string& catalogue)
{
    return catalogue + ".bak";
}

std::string SaveCatalogue(const std::string& catalogue, const std::string& bytes,
                          const std::function<bool(SaveStep)>& goOn)
{
    // The path needs a folder part: a bare file name has an empty parent, which access refuses
    // with ENOENT.
    const std::string unwritable = UnwritableFolder(std::filesystem::path(catalogue).parent_path().string());
    if (!unwritable.empty())
        return unwritable + "; il catalogo non è stato toccato";
    const QString path = QString::fromStdString(catalogue);
    // Cleared so that a step refused by goOn is not blamed on the error of an earlier call;
    // Because adds nothing for 0.
    errno = 0;
    if (!CopyAside(path, BackupPath(catalogue), goOn))
        return "impossibile copiare il catalogo precedente in " + BackupPath(catalogue) + Because(errno) +
               "; il catalogo non è stato toccato";
    QSaveFile file(path);
    errno = 0;
    if (!WriteWhole(file, QByteArray::fromStdString(bytes), goOn, SaveStep::Written) ||
        !Proceed(goOn, SaveStep::Rename)) {
        // Taken before cancelWriting, whose own calls could change errno.
        const int error = errno;
        file.cancelWriting();
        return "impossibile scrivere " + catalogue + Because(error) +
               "; il catalogo precedente è rimasto com'era";
    }
    if (!file.commit())
        return "impossibile scrivere " + catalogue + Because(errno) +
               "; il catalogo precedente è rimasto com'era";
    // Comes after the commit, since the folder's new entry exists only then.
    SyncFolder(catalogue);
    return {};
}
