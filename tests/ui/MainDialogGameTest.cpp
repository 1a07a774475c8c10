// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "MessageBoxes.h"
#include "Pictures.h"

#include "DisplaySurface.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Index n here, in kAnswers and in Question::answers stands for the same answer, so a choice of 2
// means the third radio button, the third text field and answers[2]. Keep both arrays in that
// order: the tests work out the right answer from the index alone.
constexpr int kRadios[] = {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3};
constexpr int kAnswers[] = {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3};

// Ten questions; the fifth is answered with a word that Windows-1252 spells with è.
std::vector<Question> TenQuestions()
{
    std::vector<Question> questions;
    const char* const animals[] = {"Gatto", "Cane", "Volpe", "Tigre", "Lupo", "Orso", "Leone", "Lince", "Puma", "Tasso"};
    for (int i = 0; i < 10; ++i) {
        Question question;
        // Each question names its own file, so a test can alter or remove one picture without
        // touching the others.
        question.picture = "domanda" + std::to_string(i) + ".png";
        // The first answer differs from question to question while the third is the same
        // throughout. That is why the tests read IDC_EDIT_RISPOSTA1 to find out which question is
        // on screen.
        question.answers[0] = animals[i];
        // The byte E8 is written as an escape so that the catalogue text does not depend on the
        // encoding of this source file.
        question.answers[1] = i == 4 ? "Caff\xE8" : "Gufo";
        question.answers[2] = "Riccio";
        // The right answer is stored as text, not as an index. It rotates with i % 3: question 4
        // gives 1, which picks the accented word, and question 5 gives 2, which picks "Riccio".
        question.correct = question.answers[i % 3];
        questions.push_back(question);
    }
    return questions;
}

// Writes the catalogue and pictures of the size of the picture area, so that each
// outline is drawn pixel for pixel.
std::vector<cv::Mat> WriteGame(GameWindow& game, const std::vector<Question>& questions)
{
    // The result keeps the order of the questions, so pictures[i] is what the dialog should show
    // for question i unless a test changes the file afterwards.
    std::vector<cv::Mat> pictures;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        pictures.push_back(QuestionPicture(game.PictureAreaSize(), int(i)));
        WritePng(game.Folder(), questions[i].picture, pictures.back());
    }
    game.Folder().WriteCatalogue(questions);
    WriteResultPictures(game.Folder());
    return pictures;
}

// Leaves out the one-pixel frame around an area: a 200 by 100 image gives the 198 by 98 pixels
// that start at (1, 1). The result shares the pixels of the image instead of copying them, and an
// image under 3 pixels wide or high leaves nothing to compare.
cv::Mat Inside(const cv::Mat& image)
{
    return image(cv::Rect(1, 1, image.cols - 2, image.rows - 2));
}

// The answer chosen, how far the player looked down the slider, and where it stands at GO.
struct Move
{
    int choice;
    // 300, the slider's starting position, means the player did not look further down.
    int lowest;
    // This is the position that scores, whatever lowest was: 40 then 300 still earns 300.
    int slider;
};

// Answers one question, starting from an untouched slider at 300. GO runs the pause before the
// click returns, so the caller can read the new pause snapshot and the next question straight
// away.
void Play(GameWindow& game, const Move& move)
{
    if (move.lowest != 300)
        game.MoveSlider(move.lowest);
    // For {2, 250, 250} the slider already stands at 250 and is left there; for {1, 40, 300} it
    // has to travel back up from 40 to 300.
    if (move.slider != game.SliderPosition())
        game.MoveSlider(move.slider);
    game.Click(kRadios[move.choice]);
    game.Click(IDC_BTN_GO);
}
} // namespace

// Plays all ten questions and checks the pause, the running score and the fresh state after each
// one. A right answer adds the slider's position at GO and a wrong one adds nothing.
TEST(MainDialog_Game, TenQuestionsScoredByTheSliderAndAFinalMessage)
{
    GameWindow game;
    const std::vector<Question> questions = TenQuestions();
    const std::vector<cv::Mat> pictures = WriteGame(game, questions);
    // Question i's right answer is answer i % 3.
    const Move moves[10] = {{0, 300, 300}, {0, 300, 300}, {2, 250, 250}, {0, 300, 300}, {1, 0, 0},
                            {2, 300, 300}, {0, 120, 120}, {1, 40, 300},  {2, 300, 300}, {1, 300, 300}};
    game.Click(IDC_BTN_START);
    EXPECT_TRUE(game.Item(IDC_BTN_GO)->isEnabled());
    EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[0], 300)));

    std::string finalText;
    bool stateBeforeTheBox = false;
    // Set up before the first GO because the box appears as a result of the tenth. The handler has
    // to close the box itself, and it writes to locals of this test, which must outlive it.
    WhenMessageBoxShows([&](QMessageBox* box) {
        finalText = box->text().toStdString();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Sagomino!"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // Read while the box is still up: the game has to be cleared before the final message
        // shows, not once the player has closed it.
        stateBeforeTheBox = !game.Item(IDC_BTN_GO)->isEnabled() && game.Text(IDC_EDIT_RISPOSTA1).isEmpty() &&
                            game.Text(IDC_EDIT_PUNTEGGIO).isEmpty();
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });

    int score = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Questions 1 and 9 are the wrong ones: choice 0 against 1 % 3 = 1, and choice 1 against 9
        // % 3 = 0.
        const bool right = moves[i].choice == i % 3;
        // The catalogue's single byte E8 must arrive as the two UTF-8 bytes C3 A8. This is checked
        // before Play, which moves on to the next question.
        EXPECT_EQ(game.Text(kAnswers[1]).toStdString(), i == 4 ? "Caff\xC3\xA8" : "Gufo");
        Play(game, moves[i]);
        // Question 4 is right with the slider at 0, so it gets the right verdict and yet adds no
        // points.
        score += right ? moves[i].slider : 0;
        // Shows that one GO causes exactly one pause, and stops the test before back() could be
        // called on an empty list.
        ASSERT_EQ(game.Dialog().pauses.size(), std::size_t(i + 1));
        const PauseSnapshot& pause = game.Dialog().pauses.back();
        EXPECT_EQ(pause.message, right ? "Risposta Esatta!" : "Risposta Sbagliata!");
        EXPECT_EQ(pause.score, std::to_string(score));
        // The frame is left out because its pixels are not part of the verdict picture.
        EXPECT_TRUE(AllPixels(Inside(pause.result), right ? kOkColour : kNoColour));
        // After the tenth answer there is no next question, and pictures[i + 1] would be out of
        // range.
        if (i < 9) {
            EXPECT_EQ(game.SliderPosition(), 300) << "back at the bottom for the next question";
            EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[i + 1], 300)));
            EXPECT_TRUE(AllPixels(game.AreaPixels(IDC_ESITO), kWaitColour));
            EXPECT_EQ(game.Text(IDC_EDIT_PUNTEGGIO).toStdString(), std::to_string(score));
        }
        // The marks are cleared after the last question too, so this check stands outside the
        // branch above.
        for (int radio : kRadios)
            EXPECT_FALSE(qobject_cast<QRadioButton*>(game.Item(radio))->isChecked());
    }
    // The sum, 1870, is written out by hand as a check on the moves table and on the loop's own
    // bookkeeping. The 0 is question 4; the two wrong answers have no term.
    EXPECT_EQ(score, 300 + 250 + 300 + 0 + 300 + 120 + 300 + 300);
    EXPECT_EQ(finalText, "Fine del gioco.\n Punteggio Finale: " + std::to_string(score));
    EXPECT_TRUE(stateBeforeTheBox);
    EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
    EXPECT_TRUE(game.AreaIsBlank(IDC_ESITO));
    EXPECT_FALSE(game.Item(IDC_BTN_GO)->isEnabled());
    EXPECT_TRUE(game.Item(IDC_RADIO_RISPOSTA1)->isEnabled()) << "the radio buttons stay enabled";
}

// Looks at what was on screen during the pause through the snapshot taken then, since by the time
// the click on GO returns the dialog has moved on.
TEST(MainDialog_Pause, ShowsVerdictScoreFullPictureAndVerdictPictureOnScreen)
{
    GameWindow game;
    const std::vector<Question> questions = TenQuestions();
    const std::vector<cv::Mat> pictures = WriteGame(game, questions);
    game.Click(IDC_BTN_START);
    // Question 0 is answered right by the first answer, so the second gives the wrong verdict. The
    // score must be 0 although the slider stands at 300.
    game.Click(IDC_RADIO_RISPOSTA2);
    game.Click(IDC_BTN_GO);
    ASSERT_EQ(game.Dialog().pauses.size(), 1u);
    const PauseSnapshot& pause = game.Dialog().pauses.front();
    EXPECT_TRUE(pause.textsOnScreen);
    EXPECT_EQ(pause.message, "Risposta Sbagliata!");
    EXPECT_EQ(pause.score, "0");
    // Inside the area's frame: the whole picture, not its outline.
    EXPECT_TRUE(SamePixels(Inside(pause.picture), Inside(pictures[0])));
    EXPECT_TRUE(AllPixels(Inside(pause.result), kNoColour));
}

// A click on the button, or its key, queued as the window system queues what the player
// gives while the program is busy.
void QueueClick(QWidget* button)
{
    const QPoint centre = button->rect().center();
    const QPoint global = button->mapToGlobal(centre);
    // The event must be allocated with new, because postEvent takes ownership and Qt deletes it
    // after delivery. The local position makes the press land inside the button.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    // The release carries NoButton as its button state, since Qt reports the buttons still held
    // after the event. A button counts a click at the release, so both halves are needed.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// The focus moves at once, whereas the two key events wait in the queue. As with the mouse, the
// button is triggered by the release of Space, not by the press.
void QueueSpace(QWidget* button)
{
    button->setFocus(Qt::TabFocusReason);
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
}

// Whatever is still queued has arrived: a call queued after it has run.
bool QueuedInputDelivered()
{
    // Shared rather than a plain local: if the wait times out, the queued call can still run after
    // this function has returned and needs a flag that still exists.
    const auto arrived = std::make_shared<bool>(false);
    // Qt delivers posted events of equal priority in the order they were posted, so this call runs
    // behind input queued earlier.
    QMetaObject::invokeMethod(qApp, [arrived] { *arrived = true; }, Qt::QueuedConnection);
    // Runs the event loop until the flag is set, and returns false if that takes more than 20
    // seconds.
    return QTest::qWaitFor([arrived] { return *arrived; }, 20000);
}

// Works in two halves. The first shows that queued input does trigger GO when the dialog is idle,
// without which the second half could pass merely because the events never worked.
TEST(MainDialog_Pause, ClicksAndKeysGivenDuringThePauseAreDiscarded)
{
    GameWindow game;
    const std::vector<Question> questions = TenQuestions();
    WriteGame(game, questions);
    game.Click(IDC_BTN_START);

    // Queued while nothing else runs, the same input does reach GO.
    QueueClick(game.Item(IDC_BTN_GO));
    // No answer is marked here, yet a click on GO still judges the question and moves on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Dialog().pauses.size() == 1; }, 20000));
    QueueSpace(game.Item(IDC_BTN_GO));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Dialog().pauses.size() == 2; }, 20000));
    // Two questions have been judged, so the third, index 2, is on screen.
    EXPECT_EQ(game.Text(IDC_EDIT_RISPOSTA1).toStdString(), questions[2].answers[0]);

    // Runs inside the pause, so both inputs enter the queue while the dialog is busy with the
    // third GO.
    game.Dialog().duringPause = [&] {
        QueueClick(game.Item(IDC_BTN_GO));
        QueueSpace(game.Item(IDC_BTN_GO));
    };
    game.Click(IDC_BTN_GO);
    // Cleared before the queue is drained, so that a GO slipping through would show as one extra
    // pause and would not queue further input.
    game.Dialog().duringPause = nullptr;
    // Without this wait the count below could be read before leftover input had its chance to
    // arrive.
    ASSERT_TRUE(QueuedInputDelivered());
    QApplication::processEvents();
    // The two control inputs and the one real click make three; a click or key that survived the
    // pause would make it more.
    EXPECT_EQ(game.Dialog().pauses.size(), 3u);
    // The next question stands unjudged, its outline in the area.
    EXPECT_EQ(game.Text(IDC_EDIT_RISPOSTA1).toStdString(), questions[3].answers[0]);
    EXPECT_EQ(game.Text(IDC_EDIT_MESSAGGIO).toStdString(), "");
    EXPECT_TRUE(game.Item(IDC_BTN_GO)->isEnabled());
    EXPECT_FALSE(game.AreaIsBlank(IDC_PICTURE));
}

TEST(MainDialog_Slider, EachRedrawShowsTheOutlineAtTheSlidersPosition)
{
    GameWindow game;
    const std::vector<cv::Mat> pictures = WriteGame(game, TenQuestions());
    game.Click(IDC_BTN_START);
    // Goes down to both ends of the range and back up, so an outline is also redrawn after a lower
    // position has been shown. It ends at 300, the position the repaint check below relies on.
    for (int position : {250, 100, 20, 0, 300}) {
        SCOPED_TRACE(position);
        game.MoveSlider(position);
        EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[0], position)));
    }
    // A repaint of the whole dialog brings the outline back by itself.
    game.Area(IDC_PICTURE)->Blank();
    // A null rectangle marks the whole window for repainting and TRUE asks for the background to
    // be erased as well. The painting itself happens when events are processed.
    InvalidateRect(game.Window(), nullptr, TRUE);
    QApplication::processEvents();
    EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[0], 300)));
}

// The outline is kept between redraws only while the file's bytes stay the same.
TEST(MainDialog_Slider, AChangedPictureFileShowsAsItIsNowAtTheNextRedraw)
{
    // BMP is used because its size depends on the picture's dimensions and not on its content. Two
    // pictures of equal size thus give files of equal length, as the in-place case needs.
    const auto bmp = [](const cv::Mat& picture) {
        std::vector<uchar> bytes;
        cv::imencode(".bmp", picture, bytes);
        return bytes;
    };
    const auto write = [](const std::filesystem::path& path, const std::vector<uchar>& bytes,
                          std::ios::openmode mode) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and the next step sees all of it. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary | mode)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    struct Case
    {
        const char* what;
        std::function<void(const std::filesystem::path&, const cv::Mat&)> change;
        // False means that no picture can be shown after the change, so the area must be blank.
        bool readable;
    } cases[] = {
        {"replaced by another file",
         [&](const std::filesystem::path& path, const cv::Mat& now) {
             // Written beside the old file and then renamed over it, so the path leads to a
             // different file and not to new content in the old one.
             write(path.string() + ".new", bmp(now), std::ios::trunc);
             std::filesystem::rename(path.string() + ".new", path);
         },
         true},
        {"rewritten in place, same size and same time stamps",
         [&](const std::filesystem::path& path, const cv::Mat& now) {
             // Taken before the write and put back after it, so that neither size nor modification
             // time gives the change away and only the bytes differ.
             const auto stamp = std::filesystem::last_write_time(path);
             const std::vector<uchar> bytes = bmp(now);
             // Guards the premise of this case. A failure here leaves just the lambda, but the
             // test is still marked as failed.
             ASSERT_EQ(bytes.size(), std::filesystem::file_size(path));
             // Opening with in and out keeps the existing file and overwrites it from the start,
             // where trunc would empty it first.
             write(path, bytes, std::ios::in | std::ios::out);
             std::filesystem::last_write_time(path, stamp);
         },
         true},
        {"removed", [](const std::filesystem::path& path, const cv::Mat&) { std::filesystem::remove(path); },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        GameWindow game;
        std::vector<cv::Mat> pictures = WriteGame(game, TenQuestions());
        const std::filesystem::path path = game.Folder().Config() / "domanda0.png";
        // Puts the same picture back as BMP under its .png name, which the dialog still shows, as
        // the check at position 100 confirms.
        write(path, bmp(pictures[0]), std::ios::trunc);
        game.Click(IDC_BTN_START);
        game.MoveSlider(120);
        // The worker's steps ready, so that the next step is one of them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.Dialog().OutlinePrepared(); }, 20000));
        game.MoveSlider(100);
        ASSERT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[0], 100)));

        // Same size as the first picture but made from another number, so an outline kept from the
        // old file would not match.
        const cv::Mat now = QuestionPicture(game.PictureAreaSize(), 7);
        test.change(path, now);
        // The first redraw after the change must already notice it, although the steps prepared
        // for the old picture are at hand.
        game.MoveSlider(80);
        if (!test.readable) {
            EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
            continue;
        }
        EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(now, 80)));
        // Waits for the steps of the new picture, so that the move to 30 tests those and not only
        // the first redraw.
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.Dialog().OutlinePrepared(); }, 20000));
        game.MoveSlider(30);
        EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(now, 30)));
    }
}

// Answers one question first, so that there is a score and a picture in the result area for Stop
// to clear.
TEST(MainDialog_Stop, EmptiesTheAnswersTheScoreAndBothAreas)
{
    GameWindow game;
    WriteGame(game, TenQuestions());
    game.Click(IDC_BTN_START);
    game.Click(IDC_RADIO_RISPOSTA1);
    game.Click(IDC_BTN_GO);
    ASSERT_FALSE(game.AreaIsBlank(IDC_ESITO));
    game.Click(IDC_BTN_STOP);
    QApplication::processEvents();
    EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
    EXPECT_TRUE(game.AreaIsBlank(IDC_ESITO));
    for (int id : {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3, IDC_EDIT_PUNTEGGIO}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(game.Text(id).isEmpty());
    }
    EXPECT_FALSE(game.Item(IDC_BTN_GO)->isEnabled());
    EXPECT_TRUE(game.Item(IDC_RADIO_RISPOSTA1)->isEnabled());
    // The slider's own redraws draw nothing while no game runs.
    game.MoveSlider(200);
    EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
}

TEST(MainDialog_UndrawablePicture, LeavesThePictureAreaEmptyAndTheGameGoesOn)
{
    struct Case
    {
        const char* what;
        std::function<void(const QuizFolder&)> make;
    } cases[] = {
        {"missing", [](const QuizFolder& folder) { std::filesystem::remove(folder.Config() / "q1.png"); }},
        // Read and outlined, but too wide for any display area.
        {"10000 pixels wide",
         [](const QuizFolder& folder) { WritePng(folder, "q1.png", QuestionPicture(cv::Size(10000, 8), 1)); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        GameWindow game;
        std::vector<Question> questions = TenQuestions();
        // Renamed before the game is written, so the catalogue and the picture file agree on
        // q1.png and each case then spoils that file.
        questions[1].picture = "q1.png";
        const std::vector<cv::Mat> pictures = WriteGame(game, questions);
        test.make(game.Folder());
        game.Click(IDC_BTN_START);
        // The first outline must be visible, otherwise the blank area expected for the second
        // question would prove nothing.
        ASSERT_FALSE(game.AreaIsBlank(IDC_PICTURE));
        game.Click(IDC_RADIO_RISPOSTA1);
        game.Click(IDC_BTN_GO);
        QApplication::processEvents();
        EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE)) << "not the first question's outline";
        EXPECT_EQ(game.Text(IDC_EDIT_RISPOSTA1).toStdString(), questions[1].answers[0]);

        // Question 1 is answered right by answer 1 % 3 = 1, the second button, so a missing
        // picture does not affect the verdict.
        game.Click(IDC_RADIO_RISPOSTA2);
        game.Click(IDC_BTN_GO);
        const PauseSnapshot& pause = game.Dialog().pauses.back();
        EXPECT_EQ(pause.message, "Risposta Esatta!");
        // With no full picture to show, the inside of the area keeps the window's background
        // colour. It is passed on as blue, green, red, the channel order of OpenCV's pixels.
        const QColor background = game.Area(IDC_PICTURE)->palette().color(QPalette::Window);
        EXPECT_TRUE(AllPixels(Inside(pause.picture),
                              cv::Vec3b(uchar(background.blue()), uchar(background.green()), uchar(background.red()))))
            << "no full picture";
        EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[2], 300)));
    }
}

// The box must have no parent and be non-modal, which lets the player start again while it is
// open. Closing it must then leave the new game running.
TEST(MainDialog_FinalMessage, LeavesTheDialogUsableAndEndsTheGameWhenClosed)
{
    GameWindow game;
    const std::vector<Question> questions = TenQuestions();
    WriteGame(game, questions);
    game.Click(IDC_BTN_START);
    bool usable = false;
    QString firstAnswer;
    WhenMessageBoxShows([&](QMessageBox* box) {
        usable = box->parentWidget() == nullptr && box->windowModality() == Qt::NonModal &&
                 IsWindowEnabled(game.Window());
        // A new game begins while the box is still shown.
        game.Click(IDC_BTN_START);
        firstAnswer = game.Text(IDC_EDIT_RISPOSTA1);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    // Ten clicks without an answer are enough to reach the final message, as GO does not require a
    // mark.
    for (int i = 0; i < 10; ++i)
        game.Click(IDC_BTN_GO);
    EXPECT_TRUE(usable);
    EXPECT_EQ(firstAnswer.toStdString(), questions[0].answers[0]);
    EXPECT_TRUE(game.Item(IDC_BTN_GO)->isEnabled()) << "the new game runs";
}

// After the pause a waiting picture that cannot be read, or is too large to draw, gives
// way to the question's own picture, drawn into the result area just as a waiting
// picture holding that very picture would be; whether the full picture came from the
// outline's worker or from a copy of it makes no difference.
TEST(MainDialog_Pause, TheQuestionPictureStandsInForTheWaitingPicture)
{
    const struct
    {
        const char* what;
        std::function<void(GameWindow&, const cv::Mat&)> wait;
    } cases[] = {
        {"the question picture itself",
         [](GameWindow& game, const cv::Mat& picture) { WritePng(game.Folder(), "WAIT.JPG", picture); }},
        {"missing",
         [](GameWindow& game, const cv::Mat&) { std::filesystem::remove(game.Folder().Config() / "WAIT.JPG"); }},
        {"too wide to draw",
         [](GameWindow& game, const cv::Mat&) {
             // A matrix of 4 rows and 10000 columns in the waiting colour, so that drawing any
             // part of it would be caught by the comparison with kWaitColour.
             WritePng(game.Folder(), "WAIT.JPG", cv::Mat(4, 10000, CV_8UC3, cv::Scalar(kWaitColour)));
         }},
    };
    // Filled by the first case and compared against by the others, so the case that supplies the
    // question picture itself has to stay first.
    cv::Mat expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameWindow game;
        const std::vector<cv::Mat> pictures = WriteGame(game, TenQuestions());
        // Comes after WriteGame, which writes the result pictures, so that the case has the last
        // word on WAIT.JPG.
        c.wait(game, pictures[0]);
        game.Click(IDC_BTN_START);
        game.Click(IDC_RADIO_RISPOSTA1);
        game.Click(IDC_BTN_GO);
        ASSERT_EQ(game.Dialog().pauses.size(), 1u);
        // Copied so that the reference kept for later cases has its own pixels and does not depend
        // on this game's surface.
        const cv::Mat result = game.AreaPixels(IDC_ESITO).clone();
        EXPECT_FALSE(AllPixels(Inside(result), kOkColour));
        EXPECT_FALSE(AllPixels(Inside(result), kWaitColour));
        EXPECT_FALSE(game.AreaIsBlank(IDC_ESITO));
        if (expected.empty())
            expected = result;
        else
            EXPECT_TRUE(SamePixels(result, expected));
        // The two areas belong to different questions by now: the result area shows the picture
        // just answered, the picture area the outline of the next one.
        EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), ExpectedOutline(pictures[1], 300)));
    }
}
