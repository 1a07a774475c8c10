// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizDocument.h"

#include "AnswerText.h"
#include "CatalogueSave.h"

#include <DataFolder.h>

#include <QDir>
#include <QUndoCommand>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
const char kCatalogueName[] = "Config.txt";

// One edit: the catalogue before and after. Ten questions are small enough to keep
// whole, and so every edit undoes the same way. Typing in one field merges into one step.
class CatalogueEdit : public QUndoCommand
{
public:
    // Takes both catalogues by value and moves them in, so the command keeps its own copies and
    // undoing never depends on what the document holds later.
    CatalogueEdit(QuizDocument& document, const QString& label, Catalogue before, Catalogue after,
                  int mergeKey)
        : QUndoCommand(label),
          m_document(document),
          m_before(std::move(before)),
          m_after(std::move(after)),
          m_mergeKey(mergeKey)
    {
    }

    void undo() override { m_document.Apply(m_before); }
    // QUndoStack calls redo as soon as a command is pushed, so this is also how an edit is made
    // the first time.
    void redo() override { m_document.Apply(m_after); }
    // Qt tries a merge only when the newer command has the same id as the last one and that id is
    // not -1.
    int id() const override { return m_mergeKey; }
    // Keeps its own m_before and takes only the newer m_after: typing "a" and then "ab" in an
    // empty field leaves one step, from empty to "ab". The cast relies on this stack receiving
    // nothing but CatalogueEdit.
    bool mergeWith(const QUndoCommand* other) override
    {
        m_after = static_cast<const CatalogueEdit*>(other)->m_after;
        return true;
    }

private:
    QuizDocument& m_document;
    Catalogue m_before;
    Catalogue m_after;
    int m_mergeKey;
};
} // namespace

QuizDocument::QuizDocument(QObject* parent) : QObject(parent)
{
}

// Brings what the author may point at back to the folder that holds Config:
// /quiz/Config/Config.txt loses its file name, then /quiz/Config loses Config, and /quiz is
// returned.
QString QuizBaseOf(const QString& path)
{
    fs::path given = fs::absolute(path.toStdString()).lexically_normal();
    // A trailing slash leaves an empty file name after normalising, and the name tests below would
    // miss: /quiz/Config/ becomes /quiz/Config.
    if (given.has_parent_path() && given.filename().empty())
        given = given.parent_path();
    const auto named = [&given](const char* name) {
        return QString::fromStdString(given.filename().string()).compare(name, Qt::CaseInsensitive) == 0;
    };
    std::error_code error;
    // A path that does not exist is no directory either, so it too is cut as a file name; a folder
    // called Config.txt is kept.
    if (named(kCatalogueName) && !fs::is_directory(given, error))
        given = given.parent_path();
    // A quiz may itself live in a folder called Config; that folder is then the base and must not
    // be cut off.
    const bool holdsConfig =
        DataFolder::FindIn(given.string(), kCatalogueName).match != DataFolder::NameMatch::Missing;
    if (named("Config") && !holdsConfig)
        given = given.parent_path();
    return QString::fromStdString(given.string());
}

QString QuizDocument::ConfigFolder() const
{
    return QString::fromStdString(fs::path(m_cataloguePath).parent_path().string());
}

// Forgets all that belonged to the former folder; dropping m_aside deletes its temporary folder
// with the pictures in it. It must run before Apply, which looks for pictures through the new path
// and the imported names.
void QuizDocument::SetPlace(const std::string& base, const std::string& cataloguePath)
{
    m_folder = QString::fromStdString(base);
    m_cataloguePath = cataloguePath;
    m_imported.clear();
    m_aside.reset();
    m_repairs.clear();
    m_repairsUnsaved = false;
}

// Nothing of the document changes until the catalogue has been read, so a failure leaves the quiz
// already open as it was and only fills `why`.
bool QuizDocument::Open(const QString& folder, QString& why)
{
    const std::string base = QuizBaseOf(folder).toStdString();
    const DataFolder::FoundPath found = DataFolder::FindIn(base, kCatalogueName);
    if (found.match == DataFolder::NameMatch::Missing || found.match == DataFolder::NameMatch::Refused) {
        why = QStringLiteral("%1 non contiene un quiz: manca Config/Config.txt").arg(folder);
        return false;
    }
    std::string reason;
    std::vector<LineRepair> repairs;
    const std::optional<Catalogue> catalogue = ReadCatalogue(found.path, reason, &repairs);
    if (!catalogue) {
        why = QString::fromStdString(found.path + ": " + reason);
        return false;
    }
    SetPlace(base, found.path);
    // Set after SetPlace, which would clear them.
    m_repairs = std::move(repairs);
    m_repairsUnsaved = !m_repairs.empty();
    // The old steps hold whole catalogues of the former quiz: undoing one would put its questions
    // in this folder. Opening goes straight to Apply, so it is no step itself.
    m_undo.clear();
    Apply(*catalogue);
    return true;
}

// Prepares the folder and starts from an empty catalogue held in memory. On failure the open quiz
// stays as it was, but folders and files already made are left on the disk.
bool QuizDocument::Create(const QString& folder, const QString& sampleConfig, QString& why)
{
    const fs::path base = fs::absolute(folder.toStdString()).lexically_normal();
    const fs::path config = base / "Config";
    std::error_code error;
    if (DataFolder::FindIn(base.string(), kCatalogueName).match != DataFolder::NameMatch::Missing) {
        why = QStringLiteral("%1 contiene già un quiz: si apre con Apri").arg(folder);
        return false;
    }
    // create_directories also returns false when the folder is already there, so only the error
    // code tells a failure.
    if (!fs::create_directories(config, error) && error) {
        why = QStringLiteral("impossibile creare la cartella %1: %2")
                  .arg(QString::fromStdString(config.string()),
                       QString::fromStdString(ErrorCause(error.value())));
        return false;
    }
    for (const char* name : kGameOwnFiles) {
        // A file already in the folder is kept as it is and counts as no error.
        fs::copy_file(fs::path(sampleConfig.toStdString()) / name, config / name,
                      fs::copy_options::skip_existing, error);
        if (error) {
            why = QStringLiteral("impossibile copiare %1 dal quiz d'esempio in %2: %3")
                      .arg(name, QString::fromStdString(config.string()),
                           QString::fromStdString(ErrorCause(error.value())));
            return false;
        }
    }
    SetPlace(base.string(), (config / kCatalogueName).string());
    m_undo.clear();
    Apply(Catalogue());
    return true;
}

// Returns an empty text on success, otherwise the cause. Pictures are put aside only once the new
// catalogue is written, since until then the one on disk may still name them.
QString QuizDocument::Save()
{
    const std::string why = SaveCatalogue(m_cataloguePath, CatalogueBytes(m_catalogue));
    if (!why.empty())
        return QString::fromStdString(why);
    m_undo.setClean();
    m_repairsUnsaved = false;
    PutAsideUnused();
    return {};
}

QString QuizDocument::SaveAs(const QString& folder)
{
    const fs::path base = fs::absolute(folder.toStdString()).lexically_normal();
    if (DataFolder::FindIn(base.string(), kCatalogueName).match != DataFolder::NameMatch::Missing)
        return QStringLiteral("%1 contiene già un quiz: il quiz va salvato in una cartella senza Config")
            .arg(folder);
    const fs::path config = base / "Config";
    std::error_code error;
    // The cause the system gives, a permission above all, rather than the folder missing.
    if (!fs::create_directories(config, error) && error)
        return QStringLiteral("impossibile creare la cartella %1: %2")
            .arg(QString::fromStdString(config.string()), QString::fromStdString(ErrorCause(error.value())));
    // Asked before any copying, so that a folder that cannot be written is refused at once.
    const std::string unwritable = UnwritableFolder(config.string());
    if (!unwritable.empty())
        return QString::fromStdString(unwritable);
    PutAsideUnused();
    const fs::path from = ConfigFolder().toStdString();
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        // The catalogue is written below from memory, with the edits not yet saved, and the backup
        // belongs to the old folder's saves.
        if (name.compare(kCatalogueName, Qt::CaseInsensitive) == 0 ||
            name.compare(QString::fromStdString(BackupPath(kCatalogueName)), Qt::CaseInsensitive) == 0)
            continue;
        // An error code of its own, so that a copy does not overwrite the one that drives the
        // loop.
        std::error_code copying;
        fs::copy(it->path(), config / it->path().filename(),
                 fs::copy_options::recursive | fs::copy_options::skip_existing, copying);
        if (copying)
            return QStringLiteral("impossibile copiare %1 in %2: %3")
                .arg(QString::fromStdString(it->path().string()), QString::fromStdString(config.string()),
                     QString::fromStdString(ErrorCause(copying.value())));
    }
    // Written last: if a copy fails, the new folder has no catalogue from this save, and the
    // document still points at the old one.
    const std::string catalogue = (config / kCatalogueName).string();
    const std::string why = SaveCatalogue(catalogue, CatalogueBytes(m_catalogue));
    if (!why.empty())
        return QString::fromStdString(why);
    // SetPlace clears both, yet they still hold for the copied quiz, so they are carried across
    // it. The repairs no longer count as unsaved, being in the catalogue just written.
    const std::set<std::string> imported = m_imported;
    std::vector<LineRepair> repairs = std::move(m_repairs);
    SetPlace(base.string(), catalogue);
    m_imported = imported;
    m_repairs = std::move(repairs);
    m_undo.setClean();
    return {};
}

void QuizDocument::NoteImported(const std::string& name)
{
    m_imported.insert(name);
}

// Out of Config, but kept until the editor ends: an undo may bring back the question
// that used the picture.
void QuizDocument::PutAsideUnused()
{
    // Goes through imported names only, so a picture that was already in the folder is never
    // moved. A name stays in m_imported after its file has gone, because BringBackUsed looks it up
    // there.
    for (auto it = m_imported.begin(); it != m_imported.end();) {
        const bool used = std::any_of(m_catalogue.questions.begin(), m_catalogue.questions.end(),
                                      [&it](const Question& q) { return q.picture == *it; });
        if (used) {
            ++it;
            continue;
        }
        if (!m_aside)
            m_aside = std::make_unique<QTemporaryDir>();
        const fs::path there = fs::path(ConfigFolder().toStdString()) / *it;
        const fs::path aside = fs::path(m_aside->path().toStdString()) / *it;
        std::error_code error;
        // Copied and then removed, as a rename fails between file systems and the temporary folder
        // may be on another. If the copy fails the picture stays in Config; at a later save the
        // source is gone and the copy put aside stays.
        if (fs::copy_file(there, aside, fs::copy_options::overwrite_existing, error))
            fs::remove(there, error);
        ++it;
    }
}

void QuizDocument::BringBackUsed()
{
    if (!m_aside)
        return;
    for (const Question& question : m_catalogue.questions) {
        if (m_imported.count(question.picture) == 0)
            continue;
        const fs::path aside = fs::path(m_aside->path().toStdString()) / question.picture;
        const fs::path there = fs::path(ConfigFolder().toStdString()) / question.picture;
        std::error_code error;
        // A file of the same name now in Config is not overwritten. When two questions share a
        // picture, the second finds nothing left to do.
        if (fs::exists(aside, error) && !fs::exists(there, error) && fs::copy_file(aside, there, error))
            fs::remove(aside, error);
    }
}

// Each change of m_catalogue passes here: opening, creating, editing, undoing and redoing.
// Pictures come back before Changed is emitted, so that whoever redraws on it finds them on the
// disk.
void QuizDocument::Apply(const Catalogue& catalogue)
{
    m_catalogue = catalogue;
    BringBackUsed();
    emit Changed();
}

// An edit that changes nothing, such as choosing the answer already marked, leaves no step.
// Otherwise the stack takes ownership of the command and runs it at once: when Push returns,
// m_catalogue is already the new one.
void QuizDocument::Push(const QString& label, Catalogue after, int mergeKey)
{
    if (after == m_catalogue)
        return;
    m_undo.push(new CatalogueEdit(*this, label, m_catalogue, std::move(after), mergeKey));
}

// The merge key is different for each field: answer 0 of question 0 gives 1, answer 2 of question
// 1 gives 6. Typing on in one field is thus one step, and moving to another begins a new one.
void QuizDocument::SetAnswer(int question, int answer, const QString& text)
{
    Catalogue after = m_catalogue;
    after.questions.at(std::size_t(question)).answers.at(std::size_t(answer)) = ToCatalogue(text);
    Push(QStringLiteral("Risposta %1 della domanda %2").arg(answer + 1).arg(question + 1), std::move(after),
         1 + question * 3 + answer);
}

void QuizDocument::SetRight(int question, int answer)
{
    Catalogue after = m_catalogue;
    Question& q = after.questions.at(std::size_t(question));
    q.right = answer;
    q.strayCorrect.clear();
    Push(QStringLiteral("Risposta esatta della domanda %1").arg(question + 1), std::move(after));
}

void QuizDocument::SetPicture(int question, const std::string& name)
{
    Catalogue after = m_catalogue;
    after.questions.at(std::size_t(question)).picture = name;
    Push(QStringLiteral("Immagine della domanda %1").arg(question + 1), std::move(after));
}

// Returns the new question's index, or -1 when the quiz is full.
int QuizDocument::AddQuestion(const std::string& picture)
{
    if (int(m_catalogue.questions.size()) >= kQuestionsInAQuiz)
        return -1;
    Catalogue after = m_catalogue;
    Question question;
    question.picture = picture;
    after.questions.push_back(question);
    Push(QStringLiteral("Nuova domanda"), std::move(after));
    // Read after Push has applied the edit: with three questions before, the size is now four and
    // the index 3.
    return int(m_catalogue.questions.size()) - 1;
}

// The index must be that of an existing question: erase does not check it, as at() does elsewhere.
void QuizDocument::RemoveQuestion(int question)
{
    Catalogue after = m_catalogue;
    after.questions.erase(after.questions.begin() + question);
    Push(QStringLiteral("Domanda %1 eliminata").arg(question + 1), std::move(after));
}

// `to` is the place in the list once the question has been taken out: moving 0 to 2 in A B C D
// gives B C A D. A place past the end becomes the end; a negative one is not corrected.
void QuizDocument::MoveQuestion(int from, int to)
{
    Catalogue after = m_catalogue;
    Question moved = after.questions.at(std::size_t(from));
    after.questions.erase(after.questions.begin() + from);
    after.questions.insert(after.questions.begin() + std::min<int>(to, int(after.questions.size())), moved);
    Push(QStringLiteral("Domanda %1 spostata").arg(from + 1), std::move(after));
}
