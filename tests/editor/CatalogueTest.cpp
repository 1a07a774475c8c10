// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <AnswerText.h>
#include <Catalogue.h>
#include <CatalogueSave.h>
#include <Findings.h>
#include <QuizDocument.h>
#include <QuizGaps.h>

#include <TempFolder.h>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
// A catalogue as the editor writes it, with an answer of 49 characters and accented
// Windows-1252 texts.
std::string Questions(int count)
{
    // A question is five lines: the picture, three answers, then the correct answer's text again.
    // Even k repeat the first answer and odd k the second, so question 2 reads back with right 0
    // and question 3 with right 1. Tests below lean on this when they pick a question whose choice
    // they change.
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

// Takes the bytes through a real file, as ReadCatalogue wants a path. A refusal is recorded with
// its reason, and the caller then gets an empty catalogue. ASSERT_TRUE would not compile here,
// because it returns without a value.
Catalogue Read(const TempFolder& folder, const std::string& bytes)
{
    std::string why;
    const std::optional<Catalogue> catalogue =
        ReadCatalogue(folder.WriteText("Config/Config.txt", bytes), why);
    EXPECT_TRUE(catalogue) << why;
    return catalogue.value_or(Catalogue());
}
} // namespace

// Reading and writing must be exact inverses for catalogues with CR LF, even unfinished or odd
// ones. Opening and saving a quiz without an edit then leaves its author's file as it was,
// including a missing last line end, a correct answer that matches none of the three and notes
// after the questions.
TEST(Catalogue_RoundTrip, WritesBackTheBytesItRead)
{
    // Binary mode keeps the CR LF pairs as they are on disk, since the comparison is byte for
    // byte.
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
        {"a lone CR inside a line", "a.jpg\r\nUno\rdue\r\nDue\r\nTre\r\nUno\rdue\r\n"},
        {"an empty correct line", "a.jpg\r\n\r\nDue\r\nTre\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The temporary folder is new for this case, so the catalogue read back cannot be one left
        // by the case before it.
        EXPECT_EQ(CatalogueBytes(Read(folder, c.bytes)), c.bytes);
    }
}

// The round trip is not exact for this input, on purpose: LF becomes CR LF, and the two UTF-8
// bytes C3 A8 of è become the single byte E8. The picture's name is converted along with the
// answers.
TEST(Catalogue_RoundTrip, UnixAndUtf8CataloguesAreWrittenInWindows1252WithCrLf)
{
    TempFolder folder;
    const Catalogue catalogue = Read(folder, "caff\xc3\xa8.jpg\nCaff\xc3\xa8\nT\xc3\xa8\nAltro\nT\xc3\xa8\n");
    ASSERT_EQ(catalogue.questions.size(), 1u);
    // The fifth line, Tè, equals the second answer, so the index is 1. The match has to hold
    // between texts decoded in the same way.
    EXPECT_EQ(catalogue.questions[0].right, 1);
    EXPECT_EQ(CatalogueBytes(catalogue), "caff\xe8.jpg\r\nCaff\xe8\r\nT\xe8\r\nAltro\r\nT\xe8\r\n");
}

// The round trip above would also pass if the CR split the line and were put back on writing. This
// looks at the parsed question instead: five lines, with the CR kept in both the first answer and
// the correct line, which therefore still match at index 0.
TEST(Catalogue_RoundTrip, ALoneCrStaysInsideItsLine)
{
    TempFolder folder;
    const Catalogue catalogue = Read(folder, "a.jpg\r\nUno\rdue\r\nDue\r\nTre\r\nUno\rdue\r\n");
    ASSERT_EQ(catalogue.questions.size(), 1u);
    EXPECT_EQ(catalogue.questions[0].answers[0], "Uno\rdue");
    EXPECT_EQ(catalogue.questions[0].right, 0);
}

// The first answer is empty too, so a plain comparison of texts would match it with the empty
// correct line and give 0. An empty correct line has to be taken as no choice before any
// comparison.
TEST(Catalogue_RoundTrip, AnEmptyCorrectLineIsNoChoice)
{
    TempFolder folder;
    const Catalogue catalogue = Read(folder, "a.jpg\r\n\r\nDue\r\nTre\r\n\r\n");
    ASSERT_EQ(catalogue.questions.size(), 1u);
    EXPECT_EQ(catalogue.questions[0].right, -1);
}

// The limit of 49 counts bytes in Windows-1252, not in UTF-8: 48 è and one € make 49 bytes here
// but 48 * 2 + 3 = 99 in UTF-8, and are accepted. One more è makes 50 and is refused.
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
            // An accepted text must also survive the conversion both ways, so that what the user
            // typed is what a later opening shows.
            EXPECT_EQ(FromCatalogue(ToCatalogue(c.text)), c.text);
            EXPECT_LE(ToCatalogue(c.text).size(), 49u);
        } else {
            // The reason is a part of the message, not the whole of it. It is decoded as UTF-8
            // because the expected texts hold « and Ω.
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << refusal.toStdString();
        }
    }
}

// A question keeps its choice as an index, and the correct text follows the chosen answer when
// that is edited. The exception is a file whose correct line matches none of the three: right is
// then below zero and the text is kept until SetRight.
TEST(QuizDocument_Edits, TheCorrectAnswerIsAlwaysOneOfTheThree)
{
    TempFolder folder;
    folder.WriteText("Config/Config.txt", "a.jpg\r\nUno\r\nDue\r\nTre\r\nQuattro\r\n");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Root().string()), why)) << why.toStdString();
    const auto correctIsOne = [&document] {
        const Question& q = document.Current().questions.at(0);
        // The sign is tested first: -1 cast to size_t would be a huge index, and at() would throw.
        return q.right >= 0 && q.Correct() == q.answers.at(std::size_t(q.right));
    };
    EXPECT_FALSE(correctIsOne()); // as the author wrote it, kept until a choice is made
    document.SetRight(0, 2);
    EXPECT_TRUE(correctIsOne());
    document.SetAnswer(0, 2, QStringLiteral("Tre e mezzo"));
    EXPECT_TRUE(correctIsOne());
    EXPECT_EQ(document.Current().questions[0].Correct(), "Tre e mezzo");
    document.SetRight(0, 0);
    // The choice has moved to the first answer, so editing the third must leave the correct text
    // at Uno.
    document.SetAnswer(0, 2, QStringLiteral("Tre"));
    EXPECT_EQ(document.Current().questions[0].Correct(), "Uno");
    EXPECT_TRUE(correctIsOne());
}

// The third answer is left empty as well, so the saved file ends in two equal empty lines. Opening
// it again must still give -1 and not take the empty answer for the right one.
TEST(QuizDocument_Edits, ANewQuestionHasNoRightAnswerUntilOneIsChosen)
{
    TempFolder folder;
    QuizDocument document;
    QString why;
    ASSERT_TRUE(
        document.Create(QString::fromStdString(folder.Root().string()), SAGOMARIO_DATA_DIR "/Config", why))
        << why.toStdString();
    document.AddQuestion("a.jpg");
    document.SetAnswer(0, 0, QStringLiteral("Uno"));
    document.SetAnswer(0, 1, QStringLiteral("Due"));
    EXPECT_EQ(document.Current().questions[0].right, -1);
    EXPECT_EQ(CatalogueBytes(document.Current()), "a.jpg\r\nUno\r\nDue\r\n\r\n\r\n");
    ASSERT_EQ(document.Save(), "");
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Root().string()), why));
    EXPECT_EQ(document.Current().questions[0].right, -1);
}

// Successive edits of the same answer merge into one undo step, and an edit of another answer
// starts a new one. Three calls thus make two steps: the first undo takes back Du, the second
// takes back both U and Un. Being back at the opened state also clears Modified.
TEST(QuizDocument_Edits, EditsOfTwoAnswersUndoOneAtATime)
{
    TempFolder folder;
    folder.WriteText("Config/Config.txt", "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Root().string()), why));
    const auto answers = [&document] {
        const auto& a = document.Current().questions.at(0).answers;
        return a[0] + "|" + a[1] + "|" + a[2];
    };
    document.SetAnswer(0, 0, QStringLiteral("Un"));
    document.SetAnswer(0, 0, QStringLiteral("U"));
    document.SetAnswer(0, 1, QStringLiteral("Du"));
    document.UndoStack().undo();
    EXPECT_EQ(answers(), "U|Due|Tre");
    document.UndoStack().undo();
    EXPECT_EQ(answers(), "Uno|Due|Tre");
    EXPECT_FALSE(document.Modified());
}

// A user may pick the quiz's folder, its Config folder or the catalogue itself, with or without a
// final slash, and all lead to the same base. The names on disk are in another case, so a lookup
// of the exact name Config/Config.txt would miss them on a case-sensitive file system.
TEST(QuizDocument_Place, TheQuizIsFoundFromItsConfigFolderOrCatalogueInAnyCase)
{
    TempFolder folder;
    folder.WriteText("q/CONFIG/config.TXT", "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    folder.WriteText("r/Config/Config/Config.txt", "b.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    const std::string q = folder.Path("q");
    const struct
    {
        std::string given;
        std::string base;
    } cases[] = {
        {q, q},
        {q + "/", q},
        {q + "/CONFIG", q},
        {q + "/CONFIG/", q},
        {q + "/CONFIG/config.TXT", q},
        // A quiz whose folder is itself named Config.
        {folder.Path("r/Config"), folder.Path("r/Config")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // For r/Config, cutting off a last part named Config would give r, which holds no
        // catalogue at r/Config/Config.txt. The folder's own Config inside has to be looked for
        // first.
        EXPECT_EQ(QuizBaseOf(QString::fromStdString(c.given)).toStdString(), c.base);
        QuizDocument document;
        QString why;
        EXPECT_TRUE(document.Open(QString::fromStdString(c.given), why)) << why.toStdString();
        EXPECT_EQ(document.Folder().toStdString(), c.base);
    }
}

// The target must not already hold a quiz. SaveAs writes the unsaved edits to the copy, leaves the
// original's file alone, and the document then belongs to the new folder.
TEST(QuizDocument_Files, SaveAsCopiesTheQuizWithItsPicturesAndGoesOnThere)
{
    TempFolder folder;
    folder.WriteText("q/Config/Config.txt", "foto/a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    folder.WriteText("q/Config/foto/a.jpg", "picture");
    folder.WriteText("q/Config/OK.wav", "sound");
    folder.WriteText("altro/Config/Config.txt", "x\r\n");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Path("q")), why));
    document.SetRight(0, 1);
    // The refusal must change nothing: the other quiz keeps its bytes, and the pending choice of
    // Due is still there for the next SaveAs to write.
    EXPECT_NE(document.SaveAs(QString::fromStdString(folder.Path("altro"))), "");
    EXPECT_EQ(FileBytes(folder.Path("altro/Config/Config.txt")), "x\r\n");

    ASSERT_EQ(document.SaveAs(QString::fromStdString(folder.Path("copia"))), "");
    EXPECT_EQ(FileBytes(folder.Path("copia/Config/Config.txt")),
              "foto/a.jpg\r\nUno\r\nDue\r\nTre\r\nDue\r\n");
    EXPECT_EQ(FileBytes(folder.Path("copia/Config/foto/a.jpg")), "picture");
    EXPECT_EQ(FileBytes(folder.Path("copia/Config/OK.wav")), "sound");
    // A new folder had no earlier catalogue, so there is nothing to keep as a backup.
    EXPECT_FALSE(fs::exists(folder.Path("copia/Config/Config.txt.bak")));
    EXPECT_EQ(FileBytes(folder.Path("q/Config/Config.txt")), "foto/a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    EXPECT_EQ(document.Folder().toStdString(), folder.Path("copia"));
    EXPECT_FALSE(document.Modified());
}

// A save deletes a picture when two things hold: it was noted as imported and no question uses it.
// Here altra.jpg meets both, nuova.jpg is in use, and vecchia.jpg was there before the editor, so
// it stays although nothing uses it any more.
TEST(QuizDocument_Files, APictureTheEditorPutInLeavesAtSaveWhenNoQuestionUsesIt)
{
    TempFolder folder;
    folder.WriteText("q/Config/Config.txt", "vecchia.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    folder.WriteText("q/Config/vecchia.jpg", "the author's");
    folder.WriteText("q/Config/nuova.jpg", "copied in");
    folder.WriteText("q/Config/altra.jpg", "copied in, then replaced");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Path("q")), why));
    document.NoteImported("altra.jpg");
    document.NoteImported("nuova.jpg");
    document.SetPicture(0, "altra.jpg");
    document.SetPicture(0, "nuova.jpg");
    // Before the save, the panel says which the save takes out and which it leaves.
    std::map<std::string, std::string> before;
    for (const Finding& finding : EditorFindings(document.Current(), folder.Path("q"), document.Imported()))
        before[finding.file] = finding.text;
    // The size is checked before the look-ups because operator[] adds an empty entry for a file
    // that is not there. Two entries mean that nuova.jpg, which is in use, is not reported.
    EXPECT_EQ(before.size(), 2u);
    EXPECT_NE(before["Config/altra.jpg"].find("il salvataggio la toglie dalla cartella"), std::string::npos);
    EXPECT_NE(before["Config/vecchia.jpg"].find("l'editor non lo cancella"), std::string::npos);
    ASSERT_EQ(document.Save(), "");
    EXPECT_TRUE(fs::exists(folder.Path("q/Config/nuova.jpg")));
    EXPECT_FALSE(fs::exists(folder.Path("q/Config/altra.jpg")));
    // Never one the editor did not put in.
    EXPECT_TRUE(fs::exists(folder.Path("q/Config/vecchia.jpg")));
    const std::vector<Finding> findings = EditorFindings(document.Current(), folder.Path("q"));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, "Config/vecchia.jpg");

    // An undo brings back the question, and its picture.
    document.UndoStack().undo();
    // The save has already taken this file out of the folder, so its bytes must outlive the save
    // for as long as an undo can bring the question back to it.
    EXPECT_EQ(FileBytes(folder.Path("q/Config/altra.jpg")), "copied in, then replaced");
}

// The messages number questions from 1 while the code counts from 0: clearing right at indices 1
// and 4 is told as questions 2 and 5. The three cases of seven, eight and nine questions fix the
// Italian wording for a range, a pair and a single missing question.
TEST(QuizGaps_Play, TellsWhatAnUnfinishedQuizLacks)
{
    Catalogue whole;
    for (int k = 0; k < kQuestionsInAQuiz; ++k) {
        Question question;
        question.picture = "q" + std::to_string(k) + ".jpg";
        question.answers = {"a", "b", "c"};
        // Spreads the right answers over all three places, so that a valid 0 cannot be mistaken
        // for no choice without the whole quiz showing a gap.
        question.right = k % 3;
        whole.questions.push_back(question);
    }
    Catalogue short1 = whole;
    short1.questions.resize(1);
    // Cuts a copy, as the whole quiz is needed untouched by the other cases.
    const auto shortened = [&whole](std::size_t count) {
        Catalogue fewer = whole;
        fewer.questions.resize(count);
        return fewer;
    };
    Catalogue unmarked = whole;
    unmarked.questions[1].right = -1;
    unmarked.questions[4].right = -1;
    Catalogue pictureless = whole;
    pictureless.questions[9].picture.clear();
    const struct
    {
        const char* what;
        Catalogue catalogue;
        std::vector<std::string> gaps;
    } cases[] = {
        {"a whole quiz", whole, {}},
        {"one question of ten", short1, {"ha una domanda su 10: le domande dalla 2 alla 10 saranno vuote"}},
        {"none", Catalogue(), {"non ha domande: tutte le 10 domande saranno vuote"}},
        {"seven", shortened(7), {"ha 7 domande su 10: le domande dall'8 alla 10 saranno vuote"}},
        {"eight", shortened(8), {"ha 8 domande su 10: le domande 9 e 10 saranno vuote"}},
        {"nine", shortened(9), {"ha 9 domande su 10: la domanda 10 sarà vuota"}},
        {"two with no right answer", unmarked, {"le domande 2, 5 non hanno una risposta esatta"}},
        {"one with no picture", pictureless, {"la domanda 10 non ha un'immagine"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> gaps;
        for (const QString& gap : QuizGaps(c.catalogue))
            gaps.push_back(gap.toStdString());
        EXPECT_EQ(gaps, c.gaps);
    }
}

TEST(Findings_Questions, ACatalogueLineBelongsToItsQuestion)
{
    const struct
    {
        int line;
        std::optional<int> question;
    } cases[] = {
        {1, 0},
        {5, 0}, // the last line of the first question
        {6, 1},
        {50, 9},
        {51, std::nullopt}, // after the tenth question
        {0, std::nullopt}, // the whole file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(QuestionOfCatalogueLine(c.line), c.question);
    }
}

// The editor's own findings say their question and kind as the checker's do, for the
// panel to go to the question and the list to mark it without reading the text.
TEST(QuizGaps_Findings, TheEditorsFindingsCarryTheirQuestionAndKind)
{
    TempFolder folder;
    folder.WriteText("q/Config/Config.txt",
                     "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\nb.jpg\r\nUno\r\nDue\r\nTre\r\nQuattro\r\n");
    folder.WriteText("q/Config/a.jpg", "a");
    folder.WriteText("q/Config/b.jpg", "b");
    folder.WriteText("q/Config/avanzo.jpg", "used by none");
    QuizDocument document;
    QString why;
    ASSERT_TRUE(document.Open(QString::fromStdString(folder.Path("q")), why));
    std::vector<std::tuple<FindingKind, std::optional<int>, int>> typed;
    for (const Finding& finding : EditorFindings(document.Current(), folder.Path("q")))
        typed.emplace_back(finding.kind, finding.question, finding.line);
    const std::vector<std::tuple<FindingKind, std::optional<int>, int>> expected = {
        {FindingKind::Answer, 1, 10},
        {FindingKind::UnusedFile, std::nullopt, 0},
    };
    EXPECT_EQ(typed, expected);
}

// One undo must bring back the catalogue from before an edit and one redo the catalogue after it.
// The edits pile up, each starting from the result of the one before, so the indices must suit the
// list as it is by then: four questions, five after the addition, four again after the removal.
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
             // Two calls but one undo step, since a single undo below has to reach the state
             // before the first of them.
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
        // The edit must really change something, or the undo would prove nothing. Question 2, for
        // one, starts with right 0, so choosing 1 is a change.
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.Modified());
        document.UndoStack().undo();
        EXPECT_EQ(document.Current(), before);
        document.UndoStack().redo();
        EXPECT_EQ(document.Current(), after);
    }
    // The redos left all the edits in place, so this unwinds the stack through all of them, down
    // to the catalogue as opened.
    while (document.UndoStack().canUndo())
        document.UndoStack().undo();
    EXPECT_EQ(document.Current(), opened);
    EXPECT_FALSE(document.Modified());
}

// Stops the save at one step after another. Wherever it stops, the error is told and the catalogue
// keeps its old bytes; a backup may remain, but no other file.
TEST(CatalogueSave_Failures, LeaveThePreviousCatalogueWhole)
{
    for (const SaveStep failing : {SaveStep::Backup, SaveStep::Written, SaveStep::Rename}) {
        SCOPED_TRACE(int(failing));
        TempFolder folder;
        const std::string path = folder.WriteText("Config/Config.txt", TenQuestions());
        // The callback is asked at the steps of the save, and false makes that step count as
        // failed. This reaches failures, such as a refused rename, that are hard to bring about on
        // a real disk.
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
    // The limit holds for the whole process, so the old values are kept to be put back for the
    // tests that follow.
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Exactly the old size, so a backup of the old catalogue still fits, while the new one needs
    // twice as much. Lowering the soft limit alone lets an unprivileged process raise it again
    // afterwards.
    small.rlim_cur = TenQuestions().size();
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string why = SaveCatalogue(path, TenQuestions() + TenQuestions());
    // Put back before the checks, so that no output of the test framework is held to the small
    // limit.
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
    // The backup holds the catalogue as it was just before this save, byte for byte.
    EXPECT_EQ(FileBytes(BackupPath(path)), TenQuestions());
}

// Root writes in any folder: ctest runs this suite again as an unprivileged user.
TEST(CatalogueSave_ReadOnly, AFolderThatCannotBeWrittenIsToldInItalianWithItsCause)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    TempFolder folder;
    const std::string path = folder.WriteText("q/Config/Config.txt", TenQuestions());
    // Mode 0555 on the folder forbids creating or renaming files in it, while the catalogue's own
    // mode stays as it was. The refusal therefore comes from the folder.
    const std::string config = folder.Path("q/Config");
    ::chmod(config.c_str(), 0555);
    const std::string why = SaveCatalogue(path, "nuovo\r\n");
    EXPECT_NE(why.find("non si può scrivere: permesso negato"), std::string::npos) << why;
    EXPECT_EQ(FileBytes(path), TenQuestions());

    // A new quiz where no folder can be made says so, not that a file is missing.
    ::chmod(folder.Path("q").c_str(), 0555);
    QuizDocument document;
    QString told;
    EXPECT_FALSE(
        document.Create(QString::fromStdString(folder.Path("q/nuovo")), SAGOMARIO_DATA_DIR "/Config", told));
    // The checks from the first chmod on are EXPECT and not ASSERT: an early return would skip the
    // two calls below, and without write permission on the folders this user could not delete what
    // is in them.
    EXPECT_TRUE(told.contains(QStringLiteral("permesso negato"))) << told.toStdString();
    ::chmod(folder.Path("q").c_str(), 0755);
    ::chmod(config.c_str(), 0755);
}
