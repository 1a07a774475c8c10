#include "CatalogueSave.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace
{
bool Proceed(const std::function<bool(SaveStep)>& goOn, SaveStep step)
{
    return !goOn || goOn(step);
}

// The rename is only lasting once the folder's entry is on the disk too.
void SyncFolder(const std::string& file)
{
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
    if (!previous.exists())
        return Proceed(goOn, SaveStep::Backup);
    if (!previous.open(QIODevice::ReadOnly))
        return false;
    QSaveFile copy(QString::fromStdString(backup));
    return WriteWhole(copy, previous.readAll(), goOn, SaveStep::Backup) && copy.commit();
}
} // namespace

std::string BackupPath(const std::string& catalogue)
{
    return catalogue + ".bak";
}

std::string SaveCatalogue(const std::string& catalogue, const std::string& bytes,
                          const std::function<bool(SaveStep)>& goOn)
{
    const QString path = QString::fromStdString(catalogue);
    if (!CopyAside(path, BackupPath(catalogue), goOn))
        return "impossibile copiare il catalogo precedente in " + BackupPath(catalogue) +
               ": il catalogo non è stato toccato";
    QSaveFile file(path);
    if (!WriteWhole(file, QByteArray::fromStdString(bytes), goOn, SaveStep::Written) ||
        !Proceed(goOn, SaveStep::Rename)) {
        file.cancelWriting();
        return "impossibile scrivere " + catalogue + ": il catalogo precedente è rimasto com'era";
    }
    if (!file.commit())
        return "impossibile scrivere " + catalogue + ": il catalogo precedente è rimasto com'era";
    SyncFolder(catalogue);
    return {};
}
