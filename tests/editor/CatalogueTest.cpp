#include <AnswerText.h>
#include <Catalogue.h>
#include <CatalogueSave.h>
#include <QuizDocument.h>

#include <TempFolder.h>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// A catalogue as the editor writes it, with an answer of 49 characters and accented
// Windows-1252 texts.
std::string Questions(int count)
{
    std::string bytes;
    for (int k = 0; k < count; ++k) {
        const std::string a = "Risposta " + std::to_string(k) + (k == 3 ? std::string(38, 'x') : "");
        bytes += "foto\\q" + std::to_string(k) + ".jpg\r\n" + a + "\r\nCaff\xe8\r\nPerch\xe9\r\n" +
                 (k % 2 ? "Caff\xe8" : a) + "\r\n";
    }
    return bytes;
}

std::string TenQuestions()
{
    return Questions(10);
}

Catalogue Read(const TempFolder& folder, const std::string& bytes)
{
    std::string why;
    const std::optional<Catalogue> catalogue =
        ReadCatalogue(folder.WriteText("Config/Config.txt", bytes), why);
    EXPECT_TRUE(catalogue) << why;
    return catalogue.value_or(Catalogue());
}
} // namespace

TEST(Catalogue_RoundTrip, WritesBackTheBytesItRead)
{
    std::ifstream bundled(SAGOMARIO_DATA_DIR "/Config/Config.txt", std::ios::binary);
    std::ostringstream sample;
    sample << bundled.rdbuf();
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the bundled quiz", sample.str()},
        {"ten questions, one answer of 49 characters", TenQuestions()},
        {"no line end after the last line", TenQuestions().substr(0, TenQuestions().size() - 2)},
        {"a correct answer that is none of the three", "a.jpg\r\nUno\r\nDue\r\nTre\r\nQuattro\r\n"},
        {"lines after the tenth question", TenQuestions() + "note\r\n\r\naltro\r\n"},
        {"an empty catalogue", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        EXPECT_EQ(CatalogueBytes(Read(folder, c.bytes)), c.bytes);
    }
}

TEST(Catalogue_RoundTrip, UnixAndUtf8CataloguesAreWrittenInWindows1252WithCrLf)
{
    TempFolder folder;
    const Catalogue catalogue = Read(folder, "caff\xc3\xa8.jpg\nCaff\xc3\xa8\nT\xc3\xa8\nAltro\nT\xc3\xa8\n");
    ASSERT_EQ(catalogue.questions.size(), 1u);
    EXPECT_EQ(catalogue.questions[0].right, 1);
    EXPECT_EQ(CatalogueBytes(catalogue), "caff\xe8.jpg\r\nCaff\xe8\r\nT\xe8\r\nAltro\r\nT\xe8\r\n");
}

TEST(AnswerText_Limits, RefusesWhatTheGameCannotReadAsWritten)
{
    const struct
    {
        QString text;
        const char* reason; // empty: accepted
    } cases[] = {
        {QString(49, 'x'), ""},
        {QString(50, 'x'), "al massimo 49 caratteri"},
        {QString(48, QChar(0x00E8)) + QChar(0x20AC), ""}, // è and €, one byte each
        {QString(49, QChar(0x00E8)) + QChar(0x20AC), "al massimo 49 caratteri"},
        {QStringLiteral("Perché «così»"), ""},
        {QStringLiteral("Ωmega"), "«Ω» non esiste in Windows-1252"},
        {QStringLiteral("emoji \U0001F600"), "non esiste in Windows-1252"},
        {QStringLiteral("due\nrighe"), "a capo"},
        {QStringLiteral("tab\t"), "caratteri di controllo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString refusal = LineRefusal(c.text);
        if (*c.reason == '\0') {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(FromCatalogue(ToCatalogue(c.text)), c.text);
            EXPECT_LE(ToCatalogue(c.text).size(), 49u);
        } else {
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << refusal.toStdString();
        }
    }
}

TEST(QuizDocument_Edits, TheCorrectAnswerIsAlwaysOneOfTheThree)
{
    TempFolder folder;
    folder.WriteText("Config/Config.txt", "a.jpg\r\nUno\r\nDue\r\nTre\r\nQuattro\r\n");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Root().string()), why)) << why.toStdString();
    const auto correctIsOne = [&document] {
        const Question& q = document.Current().questions.at(0);
        return q.right >= 0 && q.Correct() == q.answers.at(std::size_t(q.right));
    };
    EXPECT_FALSE(correctIsOne()); // as the author wrote it, kept until a choice is made
    document.SetRight(0, 2);
    EXPECT_TRUE(correctIsOne());
    document.SetAnswer(0, 2, QStringLiteral("Tre e mezzo"));
    EXPECT_TRUE(correctIsOne());
    EXPECT_EQ(document.Current().questions[0].Correct(), "Tre e mezzo");
    document.SetRight(0, 0);
    document.SetAnswer(0, 2, QStringLiteral("Tre"));
    EXPECT_EQ(document.Current().questions[0].Correct(), "Uno");
    EXPECT_TRUE(correctIsOne());
}

TEST(QuizDocument_Edits, EveryEditUndoesAndRedoes)
{
    TempFolder folder;
    folder.WriteText("Config/Config.txt", Questions(4));
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Root().string()), why));
    const Catalogue opened = document.Current();
    const struct
    {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"typing an answer",
         [&] {
             document.SetAnswer(1, 0, "A");
             document.SetAnswer(1, 0, "Ab");
         }},
        {"choosing the right answer", [&] { document.SetRight(2, 1); }},
        {"a picture", [&] { document.SetPicture(0, "nuova.jpg"); }},
        {"a new question", [&] { document.AddQuestion("altra.png"); }},
        {"a question removed", [&] { document.RemoveQuestion(1); }},
        {"a question moved", [&] { document.MoveQuestion(0, 2); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        const Catalogue before = document.Current();
        e.edit();
        const Catalogue after = document.Current();
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.Modified());
        document.UndoStack().undo();
        EXPECT_EQ(document.Current(), before);
        document.UndoStack().redo();
        EXPECT_EQ(document.Current(), after);
    }
    while (document.UndoStack().canUndo())
        document.UndoStack().undo();
    EXPECT_EQ(document.Current(), opened);
    EXPECT_FALSE(document.Modified());
}

TEST(CatalogueSave_Failures, LeaveThePreviousCatalogueWhole)
{
    for (const SaveStep failing : {SaveStep::Backup, SaveStep::Written, SaveStep::Rename}) {
        SCOPED_TRACE(int(failing));
        TempFolder folder;
        const std::string path = folder.WriteText("Config/Config.txt", TenQuestions());
        const std::string why =
            SaveCatalogue(path, "nuovo\r\n", [failing](SaveStep step) { return step != failing; });
        EXPECT_NE(why, "");
        EXPECT_EQ(FileBytes(path), TenQuestions());
        // Nothing half-written is left beside it.
        for (const auto& entry : fs::directory_iterator(folder.Root() / "Config"))
            EXPECT_TRUE(entry.path() == path || entry.path() == BackupPath(path)) << entry.path();
    }
}

TEST(CatalogueSave_Failures, AFullDiskLeavesThePreviousCatalogueWhole)
{
    TempFolder folder;
    const std::string path = folder.WriteText("Config/Config.txt", TenQuestions());
    // Files may grow no larger than the old catalogue: the new, longer one cannot be
    // written, as on a disk that is full. The signal would end the process instead.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = TenQuestions().size();
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string why = SaveCatalogue(path, TenQuestions() + TenQuestions());
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(why, "");
    EXPECT_EQ(FileBytes(path), TenQuestions());
}

TEST(CatalogueSave_Failures, ASaveKeepsThePreviousFileAsTheBackup)
{
    TempFolder folder;
    const std::string path = folder.WriteText("Config/Config.txt", TenQuestions());
    EXPECT_EQ(SaveCatalogue(path, "nuovo\r\n"), "");
    EXPECT_EQ(FileBytes(path), "nuovo\r\n");
    EXPECT_EQ(FileBytes(BackupPath(path)), TenQuestions());
}
