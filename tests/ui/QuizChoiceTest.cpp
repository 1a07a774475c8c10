// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizFolder.h"
#include "Sagomario.h"
#include "Splash.h"
#include "WindowWatch.h"

#include "CommandLine.h"
#include "PrivateFolder.h"
#include "QuizPackage.h"
#include "QuizPlace.h"
#include "TempFolder.h"
#include "resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Checks how the quiz to play is found: from the arguments, from a path on disk, and from the
// window that asks when the working directory holds none. The start-up tests set up their helpers
// first and then call InitInstance, which returns only when its windows have closed. The helpers
// act from timers inside those modal loops: one answers the choice, one dismisses the intro, one
// ends the game. Playing moves the process's working directory, which the tests read as the result
// and then restore.
const QString kChooser = QStringLiteral("Scegli un quiz");

// The working directory, given back when the test ends.
struct WorkingDirectory
{
    // The old directory is saved in the initialiser, before the body moves away from it.
    explicit WorkingDirectory(const fs::path& folder) : previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    // Goes back to the saved path wherever the game has moved meanwhile. Declared after the
    // temporary folders, the object is destroyed before them, so the process has left them by
    // then.
    ~WorkingDirectory() { fs::current_path(previous); }
    fs::path previous;
};

// Answers the folder chooser with the folder once it shows; an empty folder cancels.
void AnswerFolderChooser(const fs::path& folder)
{
    // Call this before the click that opens the chooser, since that click does not return while
    // the chooser is open.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, folder] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* chooser = qobject_cast<QFileDialog*>(window);
            if (chooser == nullptr || !chooser->isVisible())
                continue;
            // One call answers one chooser; the next chooser needs a call of its own.
            poll->stop();
            poll->deleteLater();
            if (folder.empty()) {
                chooser->reject();
                return;
            }
            // The chooser is placed in the parent and the folder selected there, so that accepting
            // takes the folder itself.
            chooser->setDirectory(QString::fromStdString(folder.parent_path().string()));
            chooser->selectFile(QString::fromStdString(folder.string()));
            // The call is virtual, so going through the base class still runs the file dialog's
            // own accept.
            static_cast<QDialog*>(chooser)->accept(); // QFileDialog hides it
            return;
        }
    });
    poll->start(20);
}

// The click is delivered before this returns. If its handler opens a modal dialog, the call waits
// until that dialog has closed.
void ClickIn(QWidget* window, int id)
{
    QTest::mouseClick(::GetDlgItem(window, id), Qt::LeftButton);
}

// Ends the game's dialog with Escape once it shows, and says whether it did.
struct GameEnder
{
    GameEnder()
        : watch(QStringLiteral("Sagomino!"), [this](QWidget* window) {
              // Stays false when the player leaves without a game, which is how the tests tell the
              // two apart.
              shown = true;
              // The dialog has captured its data folder's base from it as it initialised.
              base = fs::current_path().string();
              PressIn(window, Qt::Key_Escape);
          })
    {
    }
    // The watch's callback writes to these two members. Declared before it, they are initialised
    // first and destroyed last.
    bool shown = false;
    std::string base;
    WindowWatch watch;
};
} // namespace

TEST(CommandLine_Parse, FullScreenForTheWhiteboard)
{
    TempFolder folder("sagomario-args");
    const std::string there = folder.Root().string();
    struct Case
    {
        std::vector<std::string> args;
        CommandLine::Action action;
        bool fullScreen;
    };
    // The option counts on either side of the folder. After "--" the same word is a folder name,
    // and no such folder exists; "--schermo" shows that a shortened option is not accepted.
    const Case cases[] = {
        {{}, CommandLine::Action::Play, false},
        {{"--schermo-intero"}, CommandLine::Action::Play, true},
        {{there, "--schermo-intero"}, CommandLine::Action::Play, true},
        {{"--schermo-intero", there}, CommandLine::Action::Play, true},
        {{"--", "--schermo-intero"}, CommandLine::Action::Wrong, false},
        {{"--schermo"}, CommandLine::Action::Wrong, false},
    };
    for (const Case& test : cases) {
        // Parse skips the first entry, the program's name. The pointers stay valid because the
        // strings belong to the case table.
        std::vector<const char*> argv = {"sagomario"};
        for (const std::string& arg : test.args)
            argv.push_back(arg.c_str());
        SCOPED_TRACE(test.args.empty() ? "no argument" : test.args.back());
        const CommandLine line = CommandLine::Parse(int(argv.size()), argv.data());
        EXPECT_EQ(line.action, test.action);
        // A refused command line plays nothing, so its flag is not compared.
        if (test.action == CommandLine::Action::Play)
            EXPECT_EQ(line.fullScreen, test.fullScreen);
    }
    EXPECT_NE(CommandLine::HelpText().find("--schermo-intero"), std::string::npos);
}

TEST(CommandLine_Parse, FolderOptionsAndMistakes)
{
    TempFolder folder("sagomario-args");
    const std::string there = folder.Root().string();
    struct Case
    {
        std::vector<std::string> args;
        CommandLine::Action action;
        std::string folder;
        std::string error;
    };
    // The first argument that settles the matter wins: "-h" hides the unknown option after it, and
    // "--version" drops the folder before it. A lone "-" is a name, not an option.
    const Case cases[] = {
        {{}, CommandLine::Action::Play, "", ""},
        {{there}, CommandLine::Action::Play, there, ""},
        {{"--", "-"}, CommandLine::Action::Wrong, "", "la cartella - non esiste"},
        {{"--help"}, CommandLine::Action::Help, "", ""},
        {{"-h", "--bogus"}, CommandLine::Action::Help, "", ""},
        {{there, "--version"}, CommandLine::Action::Version, "", ""},
        {{"--bogus"}, CommandLine::Action::Wrong, "", "opzione sconosciuta: --bogus"},
        {{"-x", there}, CommandLine::Action::Wrong, "", "opzione sconosciuta: -x"},
        {{there + "/manca"}, CommandLine::Action::Wrong, "", "la cartella " + there + "/manca non esiste"},
        {{there + "/file"}, CommandLine::Action::Wrong, "", "la cartella " + there + "/file non esiste"},
        {{there, there}, CommandLine::Action::Wrong, "", "una cartella sola, non anche " + there},
        {{there + "/q/CONFIG/config.txt"}, CommandLine::Action::Play, there + "/q/CONFIG/config.txt", ""},
        {{there + "/Quiz.SAGOMARIO"}, CommandLine::Action::Play, there + "/Quiz.SAGOMARIO", ""},
        {{there + "/quiz.zip"}, CommandLine::Action::Play, there + "/quiz.zip", ""},
        {{there + "/manca.sagomario"},
         CommandLine::Action::Wrong,
         "",
         "il file " + there + "/manca.sagomario non esiste"},
    };
    // Parse looks at the disk, so these must exist before the loop. Two bytes are enough for a
    // package, as Parse checks its name and that it is a regular file, not its content.
    folder.WriteText("file", "non una cartella");
    folder.WriteText("Quiz.SAGOMARIO", "PK");
    folder.WriteText("quiz.zip", "PK");
    folder.WriteText("q/CONFIG/config.txt", "a.jpg\r\n");
    for (const Case& test : cases) {
        std::vector<const char*> argv = {"sagomario"};
        for (const std::string& arg : test.args)
            argv.push_back(arg.c_str());
        SCOPED_TRACE(test.args.empty() ? "no argument" : test.args.front());
        const CommandLine line = CommandLine::Parse(int(argv.size()), argv.data());
        EXPECT_EQ(line.action, test.action);
        EXPECT_EQ(line.folder, test.folder);
        if (test.error.empty()) {
            EXPECT_TRUE(line.error.empty());
        } else {
            // The table holds only the middle of the message; the program's name and the hint
            // surround every error.
            EXPECT_EQ(line.error, "sagomario: " + test.error + " (sagomario --help per l'aiuto)");
            EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(QuizPlace_BaseOf, TheFolderThatHoldsConfigOrTheOneAboveAConfigFolder)
{
    TempFolder root("sagomario-base");
    for (const char* made : {"quiz/Config", "nested/Config/Config", "vuota", "maiuscole/CONFIG"})
        fs::create_directories(root.Root() / made);
    // Given paths and expected bases are both built on this resolved root, so a symbolic link in
    // the temporary path cannot make the strings differ.
    const fs::path top = fs::canonical(root.Root());
    struct Case
    {
        const char* given;
        fs::path base;
        bool holds;
    };
    // "nested/Config" contains a Config of its own, so it is the base, not the folder above it. An
    // empty folder is its own base but holds no quiz. The config.TXT of the last row is not on
    // disk, and the base is still found.
    const Case cases[] = {
        {"quiz", top / "quiz", true},         {"quiz/Config", top / "quiz", true},
        {"quiz/Config/", top / "quiz", true}, {"nested/Config", top / "nested/Config", true},
        {"vuota", top / "vuota", false},      {"maiuscole", top / "maiuscole", true},
        {"maiuscole/CONFIG", top / "maiuscole", true},
        {"maiuscole/CONFIG/config.TXT", top / "maiuscole", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.given);
        const std::string base = QuizPlace::BaseOf((top / test.given).string());
        EXPECT_EQ(base, test.base.string());
        EXPECT_EQ(QuizPlace::Holds(base), test.holds);
    }
}

// Started where there is no quiz, the player chooses: a folder (the chooser again when
// it holds none), the sample quiz, or leaving.
TEST(SagomarioApp_NoQuiz, ThePlayerOpensAQuizPlaysTheSampleOrLeaves)
{
    TempFolder empty("sagomario-empty");
    QuizFolder quiz;
    // Resolved, because it is compared with the working directory as the system reports it.
    const fs::path quizBase = fs::canonical(quiz.Config().parent_path());
    const fs::path sampleBase = fs::path(QuizPlace::SampleQuiz()).parent_path();
    // Fatal, since the sample's case would have no folder to compare with.
    ASSERT_FALSE(sampleBase.empty()) << "the source tree's sample at least";
    struct Case
    {
        const char* what;
        std::function<void(QWidget*)> choose;
        bool plays;
        fs::path playedIn;
    };
    const Case cases[] = {
        {"Esci", [](QWidget* w) { ClickIn(w, IDCANCEL); }, false, {}},
        {"Escape", [](QWidget* w) { PressIn(w, Qt::Key_Escape); }, false, {}},
        {"the sample", [](QWidget* w) { ClickIn(w, IDC_QUIZ_ESEMPIO); }, true, sampleBase},
        {"a folder without a quiz, then a Config folder",
         [&](QWidget* w) {
             // Kept to show that the message changes, without fixing its wording here.
             const QString before = qobject_cast<QLabel*>(::GetDlgItem(w, IDC_SCELTA_TESTO))->text();
             AnswerFolderChooser(empty.Root());
             ClickIn(w, IDC_APRI_QUIZ);
             EXPECT_TRUE(w->isVisible()) << "still choosing";
             EXPECT_NE(qobject_cast<QLabel*>(::GetDlgItem(w, IDC_SCELTA_TESTO))->text(), before);
             AnswerFolderChooser("");
             ClickIn(w, IDC_APRI_QUIZ);
             EXPECT_TRUE(w->isVisible()) << "a cancelled chooser changes nothing";
             // The Config folder itself is picked, yet the game is expected to play in the folder
             // above it.
             AnswerFolderChooser(quiz.Config());
             ClickIn(w, IDC_APRI_QUIZ);
         },
         true, quizBase},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The helpers must exist before InitInstance, which blocks. They are destroyed in reverse
        // order, so the working directory is restored last.
        WorkingDirectory there(empty.Root());
        WindowWatch chooser(kChooser, test.choose);
        SplashDismisser dismisser;
        GameEnder game;
        // FALSE is expected whether the player plays or leaves.
        EXPECT_EQ(theApp.InitInstance(), FALSE);
        EXPECT_TRUE(chooser.Seen());
        EXPECT_EQ(game.shown, test.plays);
        // Leaving keeps the working directory where it was; playing moves it to the quiz's base.
        EXPECT_EQ(fs::current_path(), test.plays ? test.playedIn : fs::canonical(empty.Root()));
        if (test.plays) {
            EXPECT_EQ(game.base, test.playedIn.string()) << "the game's data folder";
        }
    }
}

namespace
{
// Answers the chooser with a file once it shows, its name typed as a player types it.
void AnswerFileChooser(const fs::path& file)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, file] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* chooser = qobject_cast<QFileDialog*>(window);
            if (chooser == nullptr || !chooser->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            chooser->setDirectory(QString::fromStdString(file.parent_path().string()));
            // The field is found by the object name it has in Qt's own file dialog; a native
            // dialog would have no such child. The bare file name is enough, as the directory is
            // set just before.
            chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QString::fromStdString(file.filename().string()));
            static_cast<QDialog*>(chooser)->accept();
            return;
        }
    });
    poll->start(20);
}
} // namespace

// A quiz file chosen there is played from the private folder it is unpacked into; one
// that cannot be played says why, and the choice stays.
TEST(SagomarioApp_NoQuiz, ThePlayerOpensAQuizFile)
{
    TempFolder empty("sagomario-empty");
    QuizFolder quiz;
    // The lines are a picture, three answers and the right one. \xE8 is "è" as the single byte of
    // Windows-1252, so the package has to carry text outside ASCII.
    quiz.WriteCatalogue("caff\xE8.jpg\nCaff\xE8\nT\xE8\nAcqua\nCaff\xE8\n");
    // Pack returns its error message, empty on success.
    ASSERT_EQ(QuizPackage::Pack(quiz.Base().string(), empty.Path("quiz.sagomario")), "");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is chosen. Its name passes for a package but its content does not.
    std::ofstream(empty.Path("rotto.sagomario")) << "nessun archivio";
    QString told;
    WorkingDirectory there(empty.Root());
    WindowWatch chooser(kChooser, [&](QWidget* w) {
        // The broken file comes first: the window has to survive it to take the good one, which
        // ends the choice.
        AnswerFileChooser(empty.Path("rotto.sagomario"));
        ClickIn(w, IDC_APRI_QUIZ);
        EXPECT_TRUE(w->isVisible()) << "still choosing";
        told = qobject_cast<QLabel*>(::GetDlgItem(w, IDC_SCELTA_TESTO))->text();
        AnswerFileChooser(empty.Path("quiz.sagomario"));
        ClickIn(w, IDC_APRI_QUIZ);
    });
    SplashDismisser dismisser;
    GameEnder game;
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(chooser.Seen());
    // The message names the file without its folder.
    EXPECT_EQ(told, QStringLiteral("Il quiz rotto.sagomario non si apre: non è un archivio ZIP."));
    EXPECT_TRUE(game.shown);
    // The unpacked folder's own name is not known beforehand, so its parent is compared.
    EXPECT_EQ(fs::current_path().parent_path(), fs::path(PrivateFolder::Parent()));
    EXPECT_EQ(game.base, fs::current_path().string()) << "the game's data folder";
    EXPECT_TRUE(fs::is_regular_file(fs::current_path() / "Config" / "Config.txt"));
}
