// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reads the main dialog as a screen reader would: accessible names, descriptions, the slider's
// label relation, and a notification that tells the verdict and the next question. A test opens a
// GameWindow, drives it by clicks and slider moves, and queries Qt's accessibility interfaces
// afterwards. The questions have to be written before Start is clicked. The verdict can be read
// only from inside the pause hook, because the next question has replaced it by the time the click
// on GO returns.
constexpr int kRadios[] = {IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3};

void WriteTwoQuestions(GameWindow& game)
{
    // \xE8 is è as a single Latin-1 byte, not UTF-8. The last test expects the third radio of
    // question 2 to read "Caffè", so a name built from the wrong encoding fails there.
    std::vector<Question> questions = {
        {"q0.png", {"Volpe", "Gatto", "Tigre"}, "Gatto"},
        {"q1.png", {"T\xE8", "Cioccolata calda", "Caff\xE8"}, "Caff\xE8"},
    };
    for (int i = 0; i < 2; ++i)
        WritePng(game.Folder(), questions[i].picture, QuestionPicture(game.PictureAreaSize(), i));
    game.Folder().WriteCatalogue(questions);
    WriteResultPictures(game.Folder());
}

QAccessibleInterface* Of(GameWindow& game, int id)
{
    // Qt keeps ownership of the interface, so callers must not delete it.
    return QAccessible::queryAccessibleInterface(game.Item(id));
}

QString Name(GameWindow& game, int id)
{
    return Of(game, id)->text(QAccessible::Name);
}

QString Description(GameWindow& game, int id)
{
    return Of(game, id)->text(QAccessible::Description);
}

QAccessibleInterface* Announcement(GameWindow& game)
{
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(game.Window());
    // An announcement is expected as the dialog's last accessible child. With none present that
    // place can belong to an ordinary control, hence the role check and the null result.
    QAccessibleInterface* last = dialog->child(dialog->childCount() - 1);
    return last != nullptr && last->role() == QAccessible::Notification ? last : nullptr;
}
} // namespace

// What the template leaves nameless is named: the slider by HELP!, which Windows' rule
// would give to the message box, the fields, and the two picture areas.
TEST(MainDialog_Accessibility, TheNamelessControlsAreNamedAndTheSliderLabelledByHelp)
{
    GameWindow game;
    EXPECT_EQ(Name(game, IDC_SLIDER_HELP), "HELP!");
    const auto labels = Of(game, IDC_SLIDER_HELP)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->role(), QAccessible::StaticText);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "HELP!");
    EXPECT_EQ(Description(game, IDC_SLIDER_HELP), "Una risposta esatta vale 300 punti");
    // The right name alone would not show that HELP! is unattached here, so the relation itself
    // must be absent.
    EXPECT_TRUE(Of(game, IDC_EDIT_MESSAGGIO)->relations(QAccessible::Label).isEmpty());
    const std::pair<int, const char*> names[] = {
        {IDC_EDIT_MESSAGGIO, "Messaggio"},   {IDC_EDIT_PUNTEGGIO, "Punteggio"},
        {IDC_PICTURE, "Immagine della domanda"}, {IDC_ESITO, "Esito"},
        {IDC_EDIT_RISPOSTA1, "Risposta 1"},  {IDC_RADIO_RISPOSTA3, "Risposta 3"},
    };
    for (const auto& [id, name] : names) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Name(game, id), name);
    }
}

// Each radio carries the answer beside it, the picture area the question and the help,
// and the slider what a right answer is worth; the verdict is told at once, and the
// next question with its answers.
TEST(MainDialog_Accessibility, RadiosCarryTheirAnswersAndTheVerdictAndQuestionsAreTold)
{
    GameWindow game;
    WriteTwoQuestions(game);
    game.Click(IDC_BTN_START);
    const char* answers[] = {"Risposta 1: Volpe", "Risposta 2: Gatto", "Risposta 3: Tigre"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Name(game, kRadios[i]), answers[i]);
    }
    EXPECT_EQ(Description(game, IDC_PICTURE), "Domanda 1: il contorno alla soglia 300");
    QAccessibleInterface* told = Announcement(game);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Name), "Domanda 1");
    EXPECT_EQ(told->text(QAccessible::Description), "Risposta 1: Volpe. Risposta 2: Gatto. Risposta 3: Tigre.");

    // One slider position sets both numbers: at 250 a right answer is worth 250 points and the
    // outline is drawn at threshold 250.
    game.MoveSlider(250);
    EXPECT_EQ(Description(game, IDC_SLIDER_HELP), "Una risposta esatta vale 250 punti");
    EXPECT_EQ(Description(game, IDC_PICTURE), "Domanda 1: il contorno alla soglia 250");

    std::string toldDuringPause;
    std::string verdictPicture;
    // Runs while GO is still being handled. The texts are copied into strings that outlive the
    // hook, since the same queries give question 2 afterwards.
    game.Dialog().duringPause = [&] {
        toldDuringPause = Announcement(game)->text(QAccessible::Name).toStdString() + " / " +
                          Announcement(game)->text(QAccessible::Description).toStdString();
        verdictPicture = Description(game, IDC_ESITO).toStdString();
    };
    // Answer 2 is "Gatto", the correct one, so with the slider at 250 the score goes from nothing
    // to 250.
    game.Click(IDC_RADIO_RISPOSTA2);
    game.Click(IDC_BTN_GO);
    EXPECT_EQ(toldDuringPause, "Risposta Esatta! / Punteggio: 250.") << "told before the pause";
    EXPECT_EQ(verdictPicture, "Risposta Esatta!");
    EXPECT_EQ(Description(game, IDC_ESITO), "In attesa della prossima domanda");
    EXPECT_EQ(Name(game, IDC_RADIO_RISPOSTA3), QString::fromUtf8("Risposta 3: Caffè"));
    EXPECT_EQ(Announcement(game)->text(QAccessible::Name), "Domanda 2");
}
