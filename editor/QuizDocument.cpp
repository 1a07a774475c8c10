#include "QuizDocument.h"

#include "AnswerText.h"
#include "CatalogueSave.h"

#include <DataFolder.h>

#include <QDir>
#include <QUndoCommand>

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
    void redo() override { m_document.Apply(m_after); }
    int id() const override { return m_mergeKey; }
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

const char* const kSampleFiles[] = {"intro.jpeg", "OK.JPG", "NO.JPG",        "WAIT.JPG",
                                    "OK.wav",     "NO.wav", "Istruzioni.txt"};
} // namespace

QuizDocument::QuizDocument(QObject* parent) : QObject(parent)
{
}

QString QuizDocument::ConfigFolder() const
{
    return QString::fromStdString(fs::path(m_cataloguePath).parent_path().string());
}

bool QuizDocument::Open(const QString& folder, QString& why)
{
    const std::string base = fs::absolute(folder.toStdString()).lexically_normal().string();
    const DataFolder::FoundPath found = DataFolder::FindIn(base, kCatalogueName);
    if (found.match == DataFolder::NameMatch::Missing || found.match == DataFolder::NameMatch::Refused) {
        why = QStringLiteral("%1 non contiene un quiz: manca Config/Config.txt").arg(folder);
        return false;
    }
    std::string reason;
    const std::optional<Catalogue> catalogue = ReadCatalogue(found.path, reason);
    if (!catalogue) {
        why = QString::fromStdString(found.path + ": " + reason);
        return false;
    }
    m_folder = QString::fromStdString(base);
    m_cataloguePath = found.path;
    m_undo.clear();
    Apply(*catalogue);
    return true;
}

bool QuizDocument::Create(const QString& folder, const QString& sampleConfig, QString& why)
{
    const fs::path base = fs::absolute(folder.toStdString()).lexically_normal();
    const fs::path config = base / "Config";
    std::error_code error;
    if (fs::exists(config / kCatalogueName, error)) {
        why = QStringLiteral("%1 contiene già un quiz: si apre con Apri").arg(folder);
        return false;
    }
    fs::create_directories(config, error);
    for (const char* name : kSampleFiles) {
        fs::copy_file(fs::path(sampleConfig.toStdString()) / name, config / name,
                      fs::copy_options::skip_existing, error);
        if (error) {
            why = QStringLiteral("impossibile copiare %1 dal quiz d'esempio in %2: %3")
                      .arg(name, QString::fromStdString(config.string()),
                           QString::fromStdString(error.message()));
            return false;
        }
    }
    m_folder = QString::fromStdString(base.string());
    m_cataloguePath = (config / kCatalogueName).string();
    m_undo.clear();
    Apply(Catalogue());
    return true;
}

QString QuizDocument::Save()
{
    const std::string why = SaveCatalogue(m_cataloguePath, CatalogueBytes(m_catalogue));
    if (!why.empty())
        return QString::fromStdString(why);
    m_undo.setClean();
    return {};
}

void QuizDocument::Apply(const Catalogue& catalogue)
{
    m_catalogue = catalogue;
    emit Changed();
}

void QuizDocument::Push(const QString& label, Catalogue after, int mergeKey)
{
    if (after == m_catalogue)
        return;
    m_undo.push(new CatalogueEdit(*this, label, m_catalogue, std::move(after), mergeKey));
}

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

int QuizDocument::AddQuestion(const std::string& picture)
{
    if (int(m_catalogue.questions.size()) >= kQuestionsInAQuiz)
        return -1;
    Catalogue after = m_catalogue;
    Question question;
    question.picture = picture;
    after.questions.push_back(question);
    Push(QStringLiteral("Nuova domanda"), std::move(after));
    return int(m_catalogue.questions.size()) - 1;
}

void QuizDocument::RemoveQuestion(int question)
{
    Catalogue after = m_catalogue;
    after.questions.erase(after.questions.begin() + question);
    Push(QStringLiteral("Domanda %1 eliminata").arg(question + 1), std::move(after));
}

void QuizDocument::MoveQuestion(int from, int to)
{
    Catalogue after = m_catalogue;
    Question moved = after.questions.at(std::size_t(from));
    after.questions.erase(after.questions.begin() + from);
    after.questions.insert(after.questions.begin() + std::min<int>(to, int(after.questions.size())), moved);
    Push(QStringLiteral("Domanda %1 spostata").arg(from + 1), std::move(after));
}
