// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageFiles.h"

#include <QuizPackage.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>

namespace
{
// Moves a quiz between a folder and a single package file, and asks the author for the paths
// involved. ChooseQuiz returns either a folder or a file, and IsPackage tells the two apart.
// UnpackInto and ExportTo do the work without any window and report failure as a clause of text,
// empty on success. UnpackChosen and ExportChosen wrap them in a save dialog and put that clause
// into a warning box. Paths cross into QuizPackage through Local, and its messages come back
// through FromUtf8.
const char kPackageFilter[] = "Quiz in un file (*.sagomario *.zip)";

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
        // Nothing selected and several selected both give an empty string, which falls through to
        // the folder shown.
        const QString typed = selected.size() == 1 ? selected.front() : QString();
        const QFileInfo info(typed);
        if (!typed.isEmpty() && !info.isDir()) {
            m_chosen = typed;
            QFileDialog::accept(); // a file, or a name it tells is missing
            return;
        }
        // A folder selected, or none: the folder shown, as a folder chooser takes it.
        m_chosen = typed.isEmpty() ? directory().absolutePath() : typed;
        // QFileDialog::accept would enter a folder instead of closing in ExistingFile mode, so the
        // base of the base is called.
        QDialog::accept();
    }

private:
    QString m_chosen;
};

// The bytes are in the encoding Qt uses for file names, which need not be UTF-8, so the result is
// for opening files and not for showing.
std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

namespace PackageFiles
{
bool IsPackage(const QString& path)
{
    // A folder named prova.zip passes the name test but not isFile, so it is still a folder.
    return QuizPackage::IsPackageName(Local(path)) && QFileInfo(path).isFile();
}

QString ChooseQuiz(QWidget* parent)
{
    FileOrFolderDialog dialog(parent, QStringLiteral("La cartella del quiz, la sua Config, o il quiz in un file"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QString::fromUtf8(kPackageFilter), QStringLiteral("Tutti i file (*)")});
    // The result of exec comes first: Chosen may hold a missing name that the dialog turned down
    // before it was cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty())
        return {};
    return QDir::cleanPath(dialog.Chosen());
}

QString UnpackInto(const QString& package, const QString& folder)
{
    if (QFileInfo::exists(folder))
        return QStringLiteral("%1 esiste già: il quiz si estrae solo in una cartella nuova").arg(folder);
    // mkdir makes only the last level, so the parent must exist already.
    if (!QDir().mkdir(folder))
        return QStringLiteral("la cartella %1 non si può creare").arg(folder);
    const QuizPackage::Unpacked unpacked = QuizPackage::Unpack(Local(package), Local(folder));
    if (unpacked.refusal.empty())
        return {};
    // rmdir deletes only an empty folder, so it cannot take any files with it.
    QDir().rmdir(folder);
    return FromUtf8(unpacked.refusal);
}

QString UnpackChosen(QWidget* parent, const QString& package)
{
    const QFileInfo file(package);
    QFileDialog dialog(parent, QStringLiteral("Estrai il quiz in una cartella nuova"), file.absolutePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // No question about overwriting, because UnpackInto refuses a folder that exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Estrai"));
    // Only the last suffix goes: storia.2.zip proposes the folder storia.2.
    dialog.selectFile(file.completeBaseName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString folder = QDir::cleanPath(dialog.selectedFiles().front());
    const QString why = UnpackInto(package, folder);
    if (why.isEmpty())
        return folder;
    QMessageBox::warning(parent, parent != nullptr ? parent->windowTitle() : QString(),
                         QStringLiteral("Il quiz %1 non si apre: %2.").arg(file.fileName(), why));
    return {};
}

QString ExportTo(const QString& quizFolder, const QString& package)
{
    return FromUtf8(QuizPackage::Pack(Local(quizFolder), Local(package)));
}

bool ExportChosen(QWidget* parent, const QString& quizFolder)
{
    const QFileInfo quiz(quizFolder);
    QFileDialog dialog(parent, QStringLiteral("Esporta il quiz in un file"), quiz.absolutePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromUtf8(kPackageFilter));
    dialog.setDefaultSuffix(QStringLiteral("sagomario"));
    // The suffix is written out because the default one is added only to a name without any:
    // storia.2 would count as having one. A quizFolder ending in a slash would give an empty file
    // name here.
    dialog.selectFile(quiz.fileName() + QStringLiteral(".sagomario"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString package = dialog.selectedFiles().front();
    const QString why = ExportTo(quizFolder, package);
    if (why.isEmpty())
        return true;
    QMessageBox::warning(parent, parent != nullptr ? parent->windowTitle() : QString(),
                         QStringLiteral("Il quiz non si può esportare lì: %1.").arg(why));
    return false;
}
} // namespace PackageFiles
