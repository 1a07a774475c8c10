// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizGame.h"
#include "FakeGameView.h"
#include "QuizFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Question k shows "qk.jpg" with the answers "Ak", "Bk", "Ck"; the right one is
// answer k % 3.
std::string Catalogue(int records)
{
    std::string lines;
    for (int k = 0; k < records; ++k) {
        const std::string q = std::to_string(k);
        const std::string answers[] = {"A" + q, "B" + q, "C" + q};
        lines +=
            "q" + q + ".jpg\n" + answers[0] + "\n" + answers[1] + "\n" + answers[2] + "\n" + answers[k % 3];
        if (k + 1 < records)
            lines += "\n";
    }
    return lines;
}

// Gives each test a full folder of ten questions and a game already initialised on a recording
// view. The tests act as the dialog would, by choosing an answer and passing the slider's position
// to SubmitAnswer, and then read back what the game told the view. Tests that need several games,
// or a view that has seen nothing, make their own view and game on the same folder.
class QuizGameTest : public ::testing::Test
{
protected:
    // The files have to exist before Init, which already asks the view to prepare the first
    // question's picture.
    void SetUp() override
    {
        folder.WriteCatalogue(Catalogue(10), "\r\n");
        for (int k = 0; k < 10; ++k)
            folder.Write("q" + std::to_string(k) + ".jpg", "picture");
        for (const char* name : {"OK.JPG", "NO.JPG", "WAIT.JPG", "OK.wav", "NO.wav"})
            folder.Write(name, "feedback");
        game.Init();
        // Forgets what Init recorded, so a test sees just the calls it causes. The pictures wanted
        // ahead are kept apart and stay.
        view.Take();
    }

    std::string Path(const std::string& name) const { return (folder.Config() / name).string(); }

    // Plays the question on display with the slider where the player left it.
    void Answer(bool right)
    {
        // Presenting question k has moved the picture cursor to 5(k + 1), so a cursor at 15 means
        // k = 2. This holds only while a question found in the catalogue is on display.
        const int k = game.Reader().GetPictureCursor() / 5 - 1;
        // For k = 2 the right index is 2 and the wrong one is 0; the remainder keeps both within
        // the three boxes.
        const int index = right ? k % 3 : (k + 1) % 3;
        game.SelectAnswer(index);
        game.SubmitAnswer(view.slider);
    }

    // The calls that put question k on screen, in order: its outline at threshold 300, then the
    // three answers.
    std::vector<std::string> Presenting(int k) const
    {
        const std::string q = std::to_string(k);
        return {"ShowOutline " + Path("q" + q + ".jpg") + " 300", "SetAnswerText 0 A" + q,
                "SetAnswerText 1 B" + q, "SetAnswerText 2 C" + q};
    }

    // The game is declared last because it is built from the view and the folder, and members are
    // built in this order; it is also destroyed first.
    QuizFolder folder;
    FakeGameView view;
    QuizGame game{view, folder.Data()};
};
} // namespace

TEST_F(QuizGameTest, InitLeavesTheGameIdleWithTheSliderAtTheBottom)
{
    // A view of its own is needed because SetUp has already initialised the shared one and dropped
    // its calls.
    FakeGameView fresh;
    QuizGame idle(fresh, folder.Data());
    idle.Init();
    EXPECT_THAT(fresh.calls, ElementsAre("SetSliderRange 0 300", "SetSliderPosition 300", "EnableGo 0",
                                         "EnableAnswerChoices 0"));
    EXPECT_FALSE(idle.IsRunning());
    EXPECT_EQ(idle.Score(), 0);
}

// Start does not move the slider: the outline is drawn at 300 while the slider still stands at
// 120. The redraw that follows brings the outline to the slider's value.
TEST_F(QuizGameTest, StartPresentsTheFirstQuestionAtThreshold300)
{
    view.slider = 120; // left there by a stopped game
    game.Start();
    std::vector<std::string> expected = {"EnableGo 1", "EnableAnswerChoices 1"};
    for (const std::string& call : Presenting(0))
        expected.push_back(call);
    EXPECT_THAT(view.Take(), ElementsAreArray(expected));
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(game.CorrectAnswer(), "A0");

    game.SliderRedrawn(view.slider);
    EXPECT_THAT(view.Take(), ElementsAre("ShowOutline " + Path("q0.jpg") + " 120"));
}

TEST_F(QuizGameTest, RightAnswerAtGoRunsEveryStepInOrder)
{
    game.Start();
    view.slider = 300;
    game.SelectAnswer(0);
    view.Take();
    game.SubmitAnswer(view.slider);
    // The verdict, its sound and the new score all come before Flush and the two-second pause;
    // only then is the message cleared, the slider put back to 300 and the next question shown.
    // The last figure of ShowResultPicture is questionPictureIsFallback, 0 for the verdict and 1
    // for the waiting picture.
    std::vector<std::string> expected = {"ShowFullPicture",
                                         "SetMessageText Risposta Esatta!",
                                         "ShowResultPicture " + Path("OK.JPG") + " 0",
                                         "PlaySoundFile " + Path("OK.wav"),
                                         "SetScoreText 300",
                                         "Flush",
                                         "Pause 2000",
                                         "SetMessageText ",
                                         "ShowResultPicture " + Path("WAIT.JPG") + " 1",
                                         "SetSliderPosition 300",
                                         "DeselectAnswerChoices"};
    for (const std::string& call : Presenting(1))
        expected.push_back(call);
    EXPECT_THAT(view.Take(), ElementsAreArray(expected));
}

TEST_F(QuizGameTest, WrongAnswerScoresNothingAndSaysSo)
{
    game.Start();
    view.slider = 250;
    game.SelectAnswer(0);
    // This GO also puts the slider back to 300, so a wrong answer that scored would give 550 and
    // not 250.
    game.SubmitAnswer(view.slider); // right: 250
    game.SelectAnswer(0); // question 1 wants B1
    view.Take();
    game.SubmitAnswer(view.slider);
    const std::vector<std::string> calls = view.Take();
    // Only the steps up to Flush depend on the verdict, so the rest of the sequence is left out of
    // the comparison.
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 6),
                ElementsAre("ShowFullPicture", "SetMessageText Risposta Sbagliata!",
                            "ShowResultPicture " + Path("NO.JPG") + " 0", "PlaySoundFile " + Path("NO.wav"),
                            "SetScoreText 250", "Flush"));
    EXPECT_EQ(game.Score(), 250);
}

// Only the position at GO counts, not the lowest one reached: moving to 120, to 0 and back to 300
// still scores 300. With no moves at all, the score rests on the 300 that Init set.
TEST_F(QuizGameTest, ScoreIsTheSliderPositionAtGo)
{
    struct Case
    {
        const char* what;
        std::vector<int> positions; // the slider's moves, the last one stands at GO
        int score;
    } cases[] = {
        {"no help", {}, 300},
        {"all the help", {0}, 0},
        {"some help", {173}, 173},
        {"looked and put it back", {120, 0, 300}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGameView player;
        QuizGame quiz(player, folder.Data());
        quiz.Init();
        quiz.Start();
        for (int position : c.positions) {
            // Stands for the player's drag: the fake keeps the position, which is then passed on
            // as the redraw would pass it.
            player.SetSliderPosition(position);
            quiz.SliderRedrawn(player.slider);
        }
        quiz.SelectAnswer(0);
        quiz.SubmitAnswer(player.slider);
        EXPECT_EQ(quiz.Score(), c.score);
        // GO puts the slider back for the next question, whatever position was just scored.
        EXPECT_EQ(player.slider, 300);
        quiz.Stop();
    }
}

TEST_F(QuizGameTest, TenGosEndTheGameWithTheFinalScore)
{
    game.Start();
    for (int k = 0; k < 9; ++k) {
        view.slider = 100 + k;
        // Even questions are answered right and odd ones wrong, so only sliders 100, 102, 104, 106
        // and 108 add to the score: 520.
        Answer(k % 2 == 0);
        EXPECT_TRUE(game.IsRunning());
    }
    const int before = 100 + 102 + 104 + 106 + 108;
    EXPECT_EQ(game.Score(), before);
    view.slider = 300;
    Answer(true);
    const std::vector<std::string> calls = view.Take();
    ASSERT_GE(calls.size(), 14u);
    // The tenth GO runs the usual steps as far as DeselectAnswerChoices and then, in place of a
    // new question, empties the dialog and shows the final box. These 14 calls start at Flush,
    // after the verdict.
    const std::vector<std::string> tail(calls.end() - 14, calls.end());
    EXPECT_THAT(tail, ElementsAre("Flush", "Pause 2000", "SetMessageText ",
                                  "ShowResultPicture " + Path("WAIT.JPG") + " 1", "SetSliderPosition 300",
                                  "DeselectAnswerChoices", "EnableGo 0", "SetAnswerText 0 ",
                                  "SetAnswerText 1 ", "SetAnswerText 2 ", "SetScoreText ",
                                  "ShowFinalMessage Fine del gioco.\r\n Punteggio Finale: " +
                                      std::to_string(before + 300) + " | Sagomino!",
                                  "DropQuestionPicture", "RepaintAll"));
    EXPECT_FALSE(game.IsRunning());
    // The score's text box is emptied, but the score itself stays at 820 until the next Start.
    EXPECT_EQ(game.Score(), before + 300);

    game.Start(); // the next game begins at the first question, from zero
    EXPECT_THAT(view.Take(), ::testing::Contains("ShowOutline " + Path("q0.jpg") + " 300"));
    EXPECT_EQ(game.Score(), 0);
}

TEST_F(QuizGameTest, ChosenAnswerOutlivesGoAndTheGame)
{
    // "Roma" is in box 0 of the first question and box 1 of the second, so reading box 0 again at
    // the second GO would give "Torino" and score nothing.
    folder.WriteCatalogue("q0.jpg\nRoma\nMilano\nNapoli\nRoma\nq1.jpg\nTorino\nRoma\nBari\nRoma", "\r\n");
    view.slider = 300;
    game.Start();
    game.SelectAnswer(0);
    game.SubmitAnswer(view.slider);
    game.SubmitAnswer(view.slider); // no new click: "Roma" is still chosen, and right again
    EXPECT_EQ(game.Score(), 600);
    EXPECT_EQ(game.ChosenAnswer(), "Roma");
    game.Stop();
    EXPECT_EQ(game.ChosenAnswer(), "Roma");
}

// Answers are compared byte for byte. The slider is at 300 from Init, so a score of 0 can only
// come from the verdict.
TEST_F(QuizGameTest, AnswersDifferingInCaseOrABlankAreWrong)
{
    for (const char* chosen : {"roma", "Roma ", "ROMA", ""}) {
        SCOPED_TRACE(chosen);
        folder.WriteCatalogue(std::string("q0.jpg\n") + chosen + "\nx\ny\nRoma", "\r\n");
        FakeGameView player;
        QuizGame quiz(player, folder.Data());
        quiz.Init();
        quiz.Start();
        quiz.SelectAnswer(0);
        quiz.SubmitAnswer(player.slider);
        EXPECT_EQ(quiz.Score(), 0);
    }
}

// Start does not go back to the first record when a game is running: it sets the score to 0 and
// reads on from the cursors. The game ends with the tenth record and not after ten GOs, so this
// one has seven left.
TEST_F(QuizGameTest, StartDuringAGameMovesOnAndKeepsTheTenthRecordAsTheEnd)
{
    game.Start();
    view.slider = 300;
    Answer(true);
    Answer(true);
    EXPECT_EQ(game.Score(), 600);
    view.Take();
    game.Start();
    EXPECT_EQ(game.Score(), 0);
    const std::vector<std::string> calls = view.Take();
    ASSERT_GE(calls.size(), 3u);
    // The first two calls enable GO and the answer choices, so the outline is the third. Two
    // answers had put question 2 on display, and Start moved on to 3.
    EXPECT_EQ(calls[2], Presenting(3)[0]); // question 2 is skipped, never judged
    // The score is zeroed without its text box being told.
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains(::testing::HasSubstr("SetScoreText"))));
    for (int k = 3; k < 10; ++k) {
        EXPECT_TRUE(game.IsRunning());
        Answer(true);
    }
    EXPECT_FALSE(game.IsRunning()); // seven GOs after the second Start
    EXPECT_EQ(game.Score(), 7 * 300);
}

TEST_F(QuizGameTest, StopEmptiesTheDialogAndRewinds)
{
    game.Start();
    view.slider = 40;
    game.SelectAnswer(2);
    view.Take();
    game.Stop();
    // Stop repaints before it drops the question's picture, the reverse of the order at a game's
    // end.
    EXPECT_THAT(view.Take(),
                ElementsAre("EnableGo 0", "SetAnswerText 0 ", "SetAnswerText 1 ", "SetAnswerText 2 ",
                            "SetScoreText ", "RepaintAll", "DropQuestionPicture"));
    EXPECT_FALSE(game.IsRunning());
    // Stop leaves the chosen answer and the slider as they were; only the boxes are emptied.
    EXPECT_EQ(game.ChosenAnswer(), "C0");
    EXPECT_EQ(view.slider, 40);

    // With no game running, a slider redraw must not draw an outline.
    game.SliderRedrawn(view.slider);
    EXPECT_TRUE(view.Take().empty());
    // A choice made while idle takes the emptied box's text, which replaces "C0".
    game.SelectAnswer(1); // idle: the box is empty
    EXPECT_EQ(game.ChosenAnswer(), "");

    view.Take();
    game.Start();
    const std::vector<std::string> restart = view.Take();
    ASSERT_GE(restart.size(), 3u);
    // After Stop the cursors are back at the start, so the next game opens with question 0.
    EXPECT_EQ(restart[2], Presenting(0)[0]);
}

TEST_F(QuizGameTest, AShortCatalogueNeverEnds)
{
    folder.WriteCatalogue(Catalogue(2) + "\n", "\r\n");
    game.Start();
    for (int go = 0; go < 15; ++go)
        game.SubmitAnswer(view.slider);
    EXPECT_TRUE(game.IsRunning());
    // Lines 0 to 10 exist (the last one empty), so line 15 is never found.
    EXPECT_EQ(game.Reader().GetPictureCursor(), 15);
}

// Empty reads would make every empty answer right: ten GOs on nothing used to score
// 3000. Without a catalogue the player is told, and nothing starts or scores.
TEST_F(QuizGameTest, NoCatalogueStartsNoGame)
{
    // Each case puts something at the catalogue's path that cannot be read as one. A link to
    // nowhere is reported as missing, a folder or a FIFO as not being a file. The accented letters
    // expected in the messages are Windows-1252 bytes.
    struct Case
    {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, "Manca il catalogo delle domande Config.txt"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "non \xE8 un file"},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "non \xE8 un file"},
        {"a dangling link",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("altrove.txt", p); },
         "Manca il catalogo"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::filesystem::path catalogue = folder.Config() / "Config.txt";
        // Clears what SetUp or the case before left there, since making a folder, FIFO or link
        // needs the name to be free. A dangling link is itself removed, not its target.
        std::filesystem::remove(catalogue);
        test.make(catalogue);
        view.slider = 300;
        view.Take();
        game.Start();
        const std::vector<std::string> calls = view.Take();
        // The problem is the only thing shown: not even GO is enabled.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_THAT(calls[0], ::testing::StartsWith("ShowProblem "));
        EXPECT_THAT(calls[0], ::testing::HasSubstr(test.problem));
        EXPECT_THAT(calls[0], ::testing::HasSubstr("Senza catalogo la partita non pu\xF2 iniziare."));
        EXPECT_FALSE(game.IsRunning());
        EXPECT_EQ(game.Score(), 0);
        // No line has been read, so a later Start still begins at the first record.
        EXPECT_EQ(game.Reader().GetPictureCursor(), 0);
    }
}

// A catalogue that is there but short still plays: its missing lines read empty.
TEST_F(QuizGameTest, AShortCatalogueStillStartsWithEmptyReadsPastItsEnd)
{
    folder.WriteCatalogue("", "\r\n");
    game.Start();
    EXPECT_TRUE(game.IsRunning());
    const std::vector<std::string> start = view.Take();
    ASSERT_GE(start.size(), 3u);
    // The two blanks stand on either side of the empty path.
    EXPECT_EQ(start[2], "ShowOutline  300");
}

TEST_F(QuizGameTest, PictureNamesLeavingTheDataFolderLoadNothing)
{
    // The first two names lead out of the folder and give an empty path; the third differs from
    // the file only in case and slashes, and is found.
    folder.WriteCatalogue(
        "..\\..\\etc\\passwd\nx\ny\nz\nx\n/etc/passwd\nx\ny\nz\nx\nFOTO\\Q2.JPG\nx\ny\nz\nx", "\r\n");
    folder.Write("foto/q2.jpg", "picture");
    game.Start();
    // No answer was chosen, and none is needed: GO moves to the next question whatever the
    // verdict.
    game.SubmitAnswer(view.slider);
    game.SubmitAnswer(view.slider);
    std::vector<std::string> outlines;
    // rfind from position 0 tests for a prefix, so only the outline calls are kept.
    for (const std::string& call : view.calls)
        if (call.rfind("ShowOutline", 0) == 0)
            outlines.push_back(call);
    EXPECT_THAT(outlines, ElementsAre("ShowOutline  300", "ShowOutline  300",
                                      "ShowOutline " + Path("foto/q2.jpg") + " 300"));
}

// The new game starts inside ShowFinalMessage, and so inside the tenth GO. When the box closes,
// that GO still has its last two steps to run, and they must not undo the new game: its score
// stays 0, not 3000, and its picture path stays the first question's.
TEST_F(QuizGameTest, StartWhileTheFinalBoxIsOpenBeginsAFreshGame)
{
    game.Start();
    view.slider = 300;
    view.duringFinalMessage = [&] {
        view.duringFinalMessage = nullptr;
        game.Start();
    };
    for (int k = 0; k < 10; ++k)
        Answer(true);
    EXPECT_TRUE(game.IsRunning());
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.PicturePath(), Path("q0.jpg"));
    // The rest of the game over still runs once the box is closed.
    EXPECT_THAT(std::vector<std::string>(view.calls.end() - 2, view.calls.end()),
                ElementsAre("DropQuestionPicture", "RepaintAll"));
}

// Catalogues written on Windows by old editors and by Linux editors play as their
// authors meant them: every answer right, every picture found.
TEST_F(QuizGameTest, CataloguesFromOtherEditorsPlayRight)
{
    // In each case the picture's name must lead to the same UTF-8 file name and the second answer
    // must read as the same Windows-1252 text. The first case also has a blank after the picture's
    // name. The last is given its length, 41 bytes, because a NUL stands inside it.
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"Windows-1252 with CR LF and Ctrl-Z", "caff\xE8.jpg \r\nRoma\r\nCitt\xE0\r\nBari\r\nCitt\xE0\x1A"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF"
                                         "caff\xC3\xA8.jpg\nRoma\nCitt\xC3\xA0\nBari\nCitt\xC3\xA0\n"},
        {"a NUL ends the correct answer",
         std::string("caff\xE8.jpg\nRoma\nCitt\xE0\nBari\nCitt\xE0\0 vecchia\n", 41)},
    };
    folder.Write("caff\xC3\xA8.jpg", "picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("Config.txt", c.bytes);
        FakeGameView player;
        QuizGame quiz(player, folder.Data());
        quiz.Init();
        player.slider = 300;
        quiz.Start();
        EXPECT_THAT(player.calls, ::testing::Contains("ShowOutline " + Path("caff\xC3\xA8.jpg") + " 300"));
        EXPECT_THAT(player.calls, ::testing::Contains("SetAnswerText 1 Citt\xE0"));
        quiz.SelectAnswer(1);
        quiz.SubmitAnswer(player.slider);
        // The score shows that the correct line lost its Ctrl-Z, or what followed its NUL, and so
        // equals the answer in box 1.
        EXPECT_EQ(quiz.Score(), 300);
    }
}

// Whenever it is asked, and without a trace, NextPicturePath names the picture that the
// next question presented shows: through a game, after its end, after Stop, and after
// an author's edit of the catalogue.
TEST_F(QuizGameTest, NextPicturePathNamesWhatTheNextPresentationShows)
{
    // Asks for the prediction, checks that asking recorded nothing and moved no cursor, then makes
    // the move and returns the prediction with the path really shown.
    const auto nextShown = [&](const std::function<void()>& move) {
        view.Take();
        const std::string predicted = game.NextPicturePath();
        const int cursors[] = {game.Reader().GetPictureCursor(), game.Reader().GetAnswerCursor(),
                               game.Reader().GetCorrectCursor()};
        EXPECT_TRUE(view.Take().empty()) << "asking shows nothing";
        EXPECT_EQ(game.Reader().GetPictureCursor(), cursors[0]);
        EXPECT_EQ(game.Reader().GetAnswerCursor(), cursors[1]);
        EXPECT_EQ(game.Reader().GetCorrectCursor(), cursors[2]);
        move();
        // A newly presented question is drawn at 300, so an outline at a lower threshold is passed
        // over. The prefix takes 12 characters and " 300" takes 4, so the path is the call's
        // length less 16. The length is checked first, as the suffix test counts back from the
        // end.
        for (const std::string& call : view.Take())
            if (call.rfind("ShowOutline ", 0) == 0 && call.size() > 4 &&
                call.compare(call.size() - 4, 4, " 300") == 0)
                return std::make_pair(predicted, call.substr(12, call.size() - 16));
        // The explicit string keeps both returns the same pair type, which the lambda's deduced
        // return type requires. It also makes a move that shows nothing fail the comparison with a
        // readable word.
        return std::make_pair(predicted, std::string("(nothing shown)"));
    };
    const auto expectShown = [&](const char* when, const std::function<void()>& move) {
        SCOPED_TRACE(when);
        const auto [predicted, shown] = nextShown(move);
        EXPECT_EQ(predicted, shown);
    };
    view.slider = 300;
    expectShown("idle, before the first Start", [&] { game.Start(); });
    // Nine answers bring up questions 1 to 9; the tenth, made outside the check, presents nothing
    // and ends the game.
    for (int k = 1; k < 10; ++k)
        expectShown("during a game", [&] { Answer(true); });
    // The tenth GO ends the game; the next game begins at the first record again.
    Answer(true);
    ASSERT_FALSE(game.IsRunning());
    expectShown("after the end", [&] { game.Start(); });
    Answer(true);
    game.Stop();
    expectShown("after Stop", [&] { game.Start(); });
    folder.WriteCatalogue("altra.jpg\nx\ny\nz\nx\n" + Catalogue(9), "\r\n");
    game.Stop();
    expectShown("after the catalogue changed", [&] { game.Start(); });
    EXPECT_EQ(game.PicturePath(), Path("altra.jpg"));
}

// The view hears which picture the next question will show: at start-up, as soon as
// each question is on screen, and at Stop; after the last question that is the first
// one again.
TEST_F(QuizGameTest, TheNextQuestionsPictureIsWantedAheadAtEachWait)
{
    FakeGameView fresh;
    QuizGame idle(fresh, folder.Data());
    idle.Init();
    EXPECT_THAT(fresh.wantedAhead, ElementsAre(Path("q0.jpg")));

    game.Start();
    // Init in SetUp asked for the first picture, and Take does not clear this list, so both
    // entries are here.
    EXPECT_THAT(view.wantedAhead, ElementsAre(Path("q0.jpg"), Path("q1.jpg")))
        << "the first question's while the dialog waited, the second's while the first is played";
    view.wantedAhead.clear();
    Answer(true);
    // Answering question 0 shows question 1, so the picture wanted is already that of question 2.
    EXPECT_THAT(view.wantedAhead, ElementsAre(Path("q2.jpg")));
    for (int k = 1; k < 10; ++k)
        Answer(true);
    EXPECT_FALSE(game.IsRunning());
    EXPECT_EQ(view.wantedAhead.back(), Path("q0.jpg")) << "after the last question, the first";

    game.Start();
    Answer(true);
    // Question 1 is on display and question 2's picture was asked for; Stop returns to the start,
    // so the first picture is wanted again.
    view.wantedAhead.clear();
    game.Stop();
    EXPECT_THAT(view.wantedAhead, ElementsAre(Path("q0.jpg")));
}

// The answer chosen is the text the rules set into its box, as the box shows it: the
// catalogue's line as the reader reads it, a line too long for it cut short.
TEST_F(QuizGameTest, TheAnswerChosenIsTheTextItsBoxShows)
{
    const std::string longLine(300, 'x');
    // The 300-character line is cut to 49 in the box. Lines after an over-long one read empty, so
    // the correct answer is not even read as "Roma", and the cut text does not match it.
    struct Case
    {
        const char* what;
        std::string answer;
        std::string correct;
        int score;
    } cases[] = {
        {"a plain answer", "Roma", "Roma", 300},
        {"an accented answer", "Citt\xE0", "Citt\xE0", 300},
        {"the longest line the reader reads whole", std::string(49, 'x'), std::string(49, 'x'), 300},
        {"the same line, wrong against another", longLine, "Roma", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        folder.WriteCatalogue("q0.jpg\n" + test.answer + "\nx\ny\n" + test.correct, "\r\n");
        FakeGameView player;
        QuizGame quiz(player, folder.Data());
        quiz.Init();
        quiz.Start();
        quiz.SelectAnswer(0);
        EXPECT_EQ(quiz.ChosenAnswer(), player.answers[0]);
        // Without this check, two empty texts would pass as equal.
        EXPECT_FALSE(quiz.ChosenAnswer().empty());
        quiz.SubmitAnswer(300);
        EXPECT_EQ(quiz.Score(), test.score);
    }
}
