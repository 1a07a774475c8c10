// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "MessageBoxes.h"
#include "WindowWatch.h"

#include <opencv2/core.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Position n is the answer that digit key n + 1 marks, and it is also the number Marked returns,
// so the order matters.
constexpr int kRadios[] = {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3};

// Three questions; question i is answered right by answer i + 1.
void WriteThreeQuestions(GameWindow& game)
{
    std::vector<Question> questions;
    // The texts are the same for all three questions and only the right one changes: Uno, then
    // Due, then Tre. The same digit can therefore be right for one question and wrong for the
    // next.
    for (int i = 0; i < 3; ++i) {
        Question question{"q" + std::to_string(i) + ".png", {"Uno", "Due", "Tre"}, ""};
        question.correct = question.answers[i];
        questions.push_back(question);
        WritePng(game.Folder(), question.picture, QuestionPicture(game.PictureAreaSize(), i));
    }
    game.Folder().WriteCatalogue(questions);
    WriteResultPictures(game.Folder());
}

// The key goes where the player's keyboard would send it: to the control with the focus.
void PressOn(GameWindow& game, int focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A focus of 0 stands for the dialog window itself; other values are control ids.
    QWidget* control = focus == 0 ? game.Window() : game.Item(focus);
    control->setFocus(Qt::TabFocusReason);
    // Sent straight to the control, so what happens next shows whether the dialog picks up keys
    // meant for its children.
    QTest::keyClick(control, key, modifiers);
}

// Gives the index of the first checked answer, 0 to 2, or -1 when none is checked. It only reads
// the buttons, so it can be called between key presses.
int Marked(GameWindow& game)
{
    for (int i = 0; i < 3; ++i)
        if (qobject_cast<QAbstractButton*>(game.Item(kRadios[i]))->isChecked())
            return i;
    return -1;
}
} // namespace

TEST(MainDialog_Keys, DigitsChooseAnAnswerOnlyWhileTheAnswersAreEnabled)
{
    GameWindow game;
    WriteThreeQuestions(game);
    // The key is 2 here because it would mark index 1 if the disabled answers let it through.
    PressOn(game, IDC_BTN_START, Qt::Key_2);
    EXPECT_EQ(Marked(game), -1) << "idle: the answers are disabled";

    game.Click(IDC_BTN_START);
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focus;
        int marked;
    };
    // The rows run in one game and build on each other. The third marks index 1, and the last two
    // expect that same 1 because 4 and 0 must leave the mark alone. Between them they cover a
    // button, the slider, a text field and the keypad.
    const Case cases[] = {
        {Qt::Key_3, Qt::NoModifier, IDC_BTN_START, 2},
        {Qt::Key_1, Qt::NoModifier, IDC_SLIDER_HELP, 0},
        {Qt::Key_2, Qt::KeypadModifier, IDC_EDIT_RISPOSTA3, 1},
        {Qt::Key_4, Qt::NoModifier, IDC_BTN_STOP, 1},
        {Qt::Key_0, Qt::NoModifier, IDCANCEL, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        PressOn(game, test.focus, test.key, test.modifiers);
        EXPECT_EQ(Marked(game), test.marked);
    }
    // The last digit was pressed with the focus on IDCANCEL, and the dialog must not have closed.
    EXPECT_TRUE(game.Window()->isVisible());
    EXPECT_TRUE(game.Dialog().pauses.empty()) << "choosing is not answering";
}

// Return confirms the marked answer from wherever the focus is, Esci included, and
// never ends a running game; with no answer marked it does nothing.
TEST(MainDialog_Keys, ReturnPlaysGoWhileAGameRunsAndNeverEndsIt)
{
    GameWindow game;
    WriteThreeQuestions(game);
    game.Click(IDC_BTN_START);

    // Return reaches the dialog with no answer marked, where a click on GO would have judged the
    // question.
    PressOn(game, IDC_SLIDER_HELP, Qt::Key_Return);
    EXPECT_TRUE(game.Window()->isVisible());
    EXPECT_TRUE(game.Dialog().pauses.empty()) << "no answer marked yet";

    struct Case
    {
        int focus;
        Qt::Key answer;
        Qt::Key confirm;
        const char* verdict;
    };
    // One row per question, in catalogue order: 1 is right for the first, 1 is wrong for the
    // second, whose answer is 2, and 3 is right for the third. Key_Enter is the keypad's key,
    // which must act like Return.
    const Case cases[] = {
        {IDCANCEL, Qt::Key_1, Qt::Key_Return, "Risposta Esatta!"},
        {IDC_BTN_START, Qt::Key_1, Qt::Key_Enter, "Risposta Sbagliata!"},
        {IDC_EDIT_RISPOSTA1, Qt::Key_3, Qt::Key_Return, "Risposta Esatta!"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.focus);
        // Counted afresh in each round, so a key that triggered GO twice would fail at the row
        // that caused it.
        const std::size_t before = game.Dialog().pauses.size();
        PressOn(game, test.focus, test.answer);
        PressOn(game, test.focus, test.confirm);
        ASSERT_EQ(game.Dialog().pauses.size(), before + 1) << "one GO";
        EXPECT_EQ(game.Dialog().pauses.back().message, test.verdict);
        EXPECT_TRUE(game.Window()->isVisible());
        // The mark is gone once the next question shows, which is what keeps a repeated Return
        // from answering it.
        EXPECT_EQ(Marked(game), -1) << "a second Return waits for a new answer";
    }
    EXPECT_TRUE(game.Item(IDC_BTN_GO)->isEnabled()) << "a short catalogue's game goes on";
}

// Return presses the focused Stop or Istruzioni as it presses any focused button; on
// every other control of a running game it stays GO.
TEST(MainDialog_Keys, ReturnPressesAFocusedStopOrIstruzioniDuringAGame)
{
    GameWindow game;
    MainWindowFor owner(game.Dialog());
    WriteThreeQuestions(game);
    game.Click(IDC_BTN_START);
    PressOn(game, IDC_BTN_START, Qt::Key_1);

    WindowWatch instructions("Istruzioni", [](QWidget* window) { PressIn(window, Qt::Key_Escape); });
    PressOn(game, IDC_BTN_ISTRUZIONI, Qt::Key_Return);
    EXPECT_TRUE(instructions.Seen()) << "Return on Istruzioni opens them";
    EXPECT_TRUE(game.Dialog().pauses.empty()) << "and plays no GO";
    EXPECT_EQ(Marked(game), 0);

    PressOn(game, IDC_BTN_STOP, Qt::Key_Return);
    EXPECT_TRUE(game.Dialog().pauses.empty());
    EXPECT_TRUE(game.Text(IDC_EDIT_RISPOSTA1).isEmpty()) << "Return on Stop stops the game";
    EXPECT_TRUE(game.Window()->isVisible());
}

// A key chooses the answer as a click does, and the focus goes with it, so that a
// screen reader says the answer chosen.
TEST(MainDialog_Keys, DigitsTakeTheFocusToTheAnswerChosen)
{
    GameWindow game;
    WriteThreeQuestions(game);
    game.Click(IDC_BTN_START);
    PressOn(game, IDC_SLIDER_HELP, Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), game.Item(IDC_RADIO_RISPOSTA2));
    EXPECT_EQ(Marked(game), 1);
}

// The answers are one stop of the tab order, as a group of radio buttons is on Windows,
// and the arrow keys move among them, not onto the answer texts.
TEST(MainDialog_Keys, TabReachesTheAnswersInAFreshGameAndArrowsMoveAmongThem)
{
    GameWindow game;
    WriteThreeQuestions(game);
    game.Click(IDC_BTN_START);
    game.Item(IDCANCEL)->setFocus(Qt::TabFocusReason);
    std::vector<int> order;
    // Stops when the focus is back at its starting point. The limit of 20 presses ends the loop
    // should the focus never return there.
    for (int i = 0; i < 20 && (order.empty() || order.back() != IDCANCEL); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(GetDlgCtrlID(QApplication::focusWidget()));
    }
    // Gives the position in the tab order, or order.size() for a control that Tab never reached;
    // the assertion below relies on that to detect a missing answer.
    const auto at = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    ASSERT_LT(at(IDC_RADIO_RISPOSTA1), std::ptrdiff_t(order.size())) << "Tab reaches the first answer";
    EXPECT_GT(at(IDC_RADIO_RISPOSTA1), at(IDC_BTN_ISTRUZIONI)) << "in the template's order";
    EXPECT_LT(at(IDC_RADIO_RISPOSTA1), at(IDC_EDIT_RISPOSTA1));

    game.Item(IDC_RADIO_RISPOSTA1)->setFocus(Qt::TabFocusReason);
    // Each row starts where the previous one left the focus. The third press of Right stays on the
    // last answer, so the group does not wrap round to the first.
    const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Right, IDC_RADIO_RISPOSTA2},
                                             {Qt::Key_Right, IDC_RADIO_RISPOSTA3},
                                             {Qt::Key_Right, IDC_RADIO_RISPOSTA3},
                                             {Qt::Key_Left, IDC_RADIO_RISPOSTA2}};
    for (const auto& [key, focus] : moves) {
        SCOPED_TRACE(focus);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(GetDlgCtrlID(QApplication::focusWidget()), focus);
    }
}

// Without a catalogue every empty answer would be right: the player is told instead,
// and nothing starts, so nothing can be scored.
TEST(MainDialog_NoCatalogue, StartSaysSoAndStartsNoGame)
{
    GameWindow game;
    // Removed before Start is clicked, since the click is what must discover that the catalogue is
    // missing.
    std::filesystem::remove(game.Folder().Config() / "Config.txt");
    QString text;
    bool ownedByTheDialog = false;
    WhenMessageBoxShows([&](QMessageBox* box) {
        text = box->text();
        // This box belongs to the dialog, unlike the final message of a finished game, which has
        // no parent.
        ownedByTheDialog = box->parentWidget() == game.Window() && box->icon() == QMessageBox::Warning &&
                           box->windowTitle() == QStringLiteral("Sagomino!");
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    game.Click(IDC_BTN_START);
    // Only the beginning and the end are compared, which leaves the wording in between free to
    // vary.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Manca il catalogo delle domande Config.txt")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Senza catalogo la partita non può iniziare.")))
        << text.toStdString();
    EXPECT_TRUE(ownedByTheDialog);
    EXPECT_FALSE(game.Item(IDC_BTN_GO)->isEnabled());
    EXPECT_FALSE(game.Item(IDC_RADIO_RISPOSTA1)->isEnabled());
    // A digit must have no effect either, because the answers stay disabled when no game has
    // started.
    PressOn(game, IDC_BTN_START, Qt::Key_1);
    EXPECT_EQ(Marked(game), -1);
    EXPECT_TRUE(game.Dialog().pauses.empty());
    EXPECT_TRUE(game.Text(IDC_EDIT_PUNTEGGIO).isEmpty());
    EXPECT_TRUE(game.AreaIsBlank(IDC_PICTURE));
}
