// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "PaintCounter.h"
#include "Pictures.h"
#include "WindowWatch.h"

#include "DialogIstruzioni.h"

#include <opencv2/core.hpp>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Opens the real instructions dialog over a Config/Istruzioni.txt written for the test, and checks
// its text, accessibility, repainting, keys and box, and its effect on a running game. Most tests
// go through RunInstructions, which hands the open, filled window to a script while DoModal is
// still running. The dialog is given no path, so a QuizFolder must first make its folder the
// working directory. Scripts copy out what is checked after the dialog has gone.
const QString kTitle = QStringLiteral("Istruzioni");

void WriteInstructions(const QuizFolder& folder, const std::string& bytes, const char* name = "Istruzioni.txt")
{
    folder.Write(name, bytes);
}

// n characters that differ along the line, so that a cut anywhere would show.
std::string Line(std::size_t n)
{
    std::string line;
    // The letters repeat after 26: Line(28) is a to z followed by "ab", and Line(300) ends in 'n'.
    for (std::size_t i = 0; i < n; ++i)
        line += char('a' + i % 26);
    return line;
}

// Gives nullptr when the control is no QPlainTextEdit. The dialog's text box has the same id as
// the first answer box of the game's dialog, so the window passed in decides which one is meant.
QPlainTextEdit* Edit(HWND dialog)
{
    return qobject_cast<QPlainTextEdit*>(::GetDlgItem(dialog, IDC_EDIT_RISPOSTA1));
}

// The box's text as the program reads it back: Windows-1252 bytes, CR LF line breaks.
std::string EditText(HWND dialog)
{
    const int length = GetWindowTextLength(::GetDlgItem(dialog, IDC_EDIT_RISPOSTA1));
    // One byte more than the text, for the NUL that GetDlgItemText writes. The count it returns
    // leaves that NUL out, so the resize below cuts it off.
    std::string buffer(std::size_t(length) + 1, '\0');
    const UINT copied = GetDlgItemText(dialog, IDC_EDIT_RISPOSTA1, buffer.data(), length + 1);
    buffer.resize(copied);
    return buffer;
}

// Every fill leaves at least one line end, whatever the file holds.
bool Filled(HWND dialog)
{
    // The wait keeps handling events, so the dialog can go on filling meanwhile. Even an empty
    // file shows "\r\n", a length of 2, so a length of 0 means not filled yet.
    return QTest::qWaitFor([dialog] { return GetWindowTextLength(::GetDlgItem(dialog, IDC_EDIT_RISPOSTA1)) > 0; },
                           10000);
}

// Opens the instructions as the Istruzioni button does, and acts once they show their text.
INT_PTR RunInstructions(const std::function<void(HWND)>& script)
{
    DialogIstruzioni dialog;
    // The watch has to stand before DoModal, which returns only once the dialog has ended; the
    // callback runs in between, while the locals it captures by reference are still alive.
    WindowWatch watch(kTitle, [&](QWidget* window) {
        if (Filled(window))
            script(window);
        else
            ADD_FAILURE() << "the instructions were never filled";
    });
    const INT_PTR result = dialog.DoModal();
    // Without this check a dialog that never appeared would leave the script's own checks unrun
    // and unnoticed.
    EXPECT_TRUE(watch.Seen());
    return result;
}

std::string ShownText()
{
    std::string text;
    RunInstructions([&](HWND window) { text = EditText(window); });
    return text;
}

// What the player sees of a game, in words.
std::vector<std::string> GameState(GameWindow& game)
{
    // The order is fixed, as callers use it: the five texts come first, so index 1 is the second
    // answer.
    std::vector<std::string> state;
    for (int id : {IDC_EDIT_RISPOSTA1, IDC_EDIT_RISPOSTA2, IDC_EDIT_RISPOSTA3, IDC_EDIT_PUNTEGGIO, IDC_EDIT_MESSAGGIO})
        state.push_back(game.Text(id).toStdString());
    for (int id : {IDC_BTN_GO, IDC_RADIO_RISPOSTA1, IDC_RADIO_RISPOSTA2, IDC_RADIO_RISPOSTA3}) {
        const QWidget* item = game.Item(id);
        // Each id in this list must be a button, since the cast gives nullptr for other widgets.
        // An entry reads as the id, then " on" or " off", then " checked" if it is.
        const auto* button = qobject_cast<const QAbstractButton*>(item);
        state.push_back(std::to_string(id) + (item->isEnabled() ? " on" : " off") +
                        (button->isChecked() ? " checked" : ""));
    }
    state.push_back("slider " + std::to_string(game.SliderPosition()));
    return state;
}

} // namespace

TEST(DialogIstruzioni_Text, ShowsEachLineOfTheFileFollowedByCrLf)
{
    // What stands at the file's path when the dialog opens.
    enum class Put { File, Nothing, Folder, Fifo };
    struct Case
    {
        const char* name;
        Put put;
        std::string file;
        std::string shown;
        // Cases that name no file get this one.
        const char* fileName = "Istruzioni.txt";
    };
    const std::string missing = "Istruzioni non disponibili: manca il file Config/Istruzioni.txt.\r\n";
    // A line feed separates lines and each line is shown with CR LF, so "a\nb\n" counts as three
    // lines, the last one empty, and "a\nb" as two. The NUL case passes its length of 5, as the
    // string would otherwise stop at the NUL. Literals are split after some escapes because a
    // following letter such as c or C would be read as another hex digit.
    const Case cases[] = {
        {"a line end after the last line gives an empty line", Put::File, "a\nb\n", "a\r\nb\r\n\r\n"},
        {"no line end after the last line", Put::File, "a\nb", "a\r\nb\r\n"},
        {"empty file", Put::File, "", "\r\n"},
        {"CR LF line ends as LF ones", Put::File, "a\r\nb\r\n", "a\r\nb\r\n\r\n"},
        {"empty lines between", Put::File, "a\n\n\nb", "a\r\n\r\n\r\nb\r\n"},
        {"a line of 259 characters", Put::File, Line(259) + "\n", Line(259) + "\r\n\r\n"},
        {"a longer line is never cut", Put::File, Line(300) + "\nfine", Line(300) + "\r\nfine\r\n"},
        {"Windows-1252 bytes", Put::File, "Citt\xE0 \x80 5\n", "Citt\xE0 \x80 5\r\n\r\n"},
        {"a NUL byte ends its line but not the line end", Put::File, std::string("a\0b\nc", 5), "a\r\nc\r\n"},
        {"a name in other letters' case", Put::File, "maiuscole\n", "maiuscole\r\n\r\n", "ISTRUZIONI.TXT"},
        {"a Ctrl-Z ends the text", Put::File, "a\r\nb\r\n\x1A\x1A\x1A", "a\r\nb\r\n\r\n"},
        {"a Ctrl-Z inside a line ends it and the text", Put::File, "a\nb\x1A" "c\nd", "a\r\nb\r\n"},
        {"UTF-8 as Windows-1252", Put::File, "Citt\xC3\xA0 \xE2\x82\xAC 5\n", "Citt\xE0 \x80 5\r\n\r\n"},
        {"UTF-8 with its mark, which is dropped", Put::File, "\xEF\xBB\xBF" "Citt\xC3\xA0\r\n", "Citt\xE0\r\n\r\n"},
        {"UTF-8 without a Windows-1252 form", Put::File, "\xC5\x81\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?\r\n"},
        {"missing file", Put::Nothing, "", missing},
        {"a folder in its place", Put::Folder, "", missing},
        {"a FIFO in its place, which no writer ever feeds", Put::Fifo, "", missing},
    };
    QuizFolder folder(QuizFolder::WorkingDirectory);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one folder, so what the last one left must go: otherwise the
        // missing-file case would find an older file, and the upper-case name would stand beside
        // the usual one.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Config()))
            fs::remove_all(entry.path());
        const fs::path path = folder.Config() / test.fileName;
        if (test.put == Put::File) {
            WriteInstructions(folder, test.file, test.fileName);
        } else if (test.put == Put::Folder) {
            fs::create_directory(path);
        } else if (test.put == Put::Fifo) {
            // An ordinary blocking open of a FIFO for reading waits until a writer comes. None
            // does here, so a dialog that opened it that way would hang instead of showing the
            // message.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        }
        EXPECT_EQ(ShownText(), test.shown);
    }
}

// A screen reader reads only the line at the caret of a text it comes to: the whole text
// is the dialog's description, said with its name as it opens, every time; the box is
// named.
TEST(DialogIstruzioni_Accessibility, TheWholeTextIsToldEachTimeTheyOpen)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "Titolo\r\nCitt\xE0 e regole\r\n");
    // The second opening shows that the description is set each time and not just the first.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        QString name;
        QString told;
        RunInstructions([&](HWND window) {
            QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(window);
            name = QAccessible::queryAccessibleInterface(::GetDlgItem(window, IDC_EDIT_RISPOSTA1))
                       ->text(QAccessible::Name);
            told = dialog->text(QAccessible::Name) + ": " + dialog->text(QAccessible::Description);
            PressIn(window, Qt::Key_Escape);
        });
        EXPECT_EQ(name, "Istruzioni");
        // Qt's text has a bare \n for each line break. The file's last line end gives one more
        // empty line, hence the two at the end.
        EXPECT_EQ(told, QString::fromUtf8("Istruzioni: Titolo\nCittà e regole\n\n"));
    }
}

// EditText turns the text back into bytes, where a wrong decoding could be undone by an equally
// wrong encoding. This test looks at the Unicode text itself: byte E0 must be à and byte 80 must
// be €.
TEST(DialogIstruzioni_Text, Windows1252LettersShowInTheBox)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "Citt\xE0 \x80 5\n");
    RunInstructions([](HWND window) { EXPECT_EQ(Edit(window)->toPlainText(), QString::fromUtf8("Città € 5\n\n")); });
}

TEST(DialogIstruzioni_Text, FollowsTheWorkingDirectoryRatherThanTheGamesDataFolder)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "del gioco\n");
    // Lies inside the quiz folder, so it is removed along with it. The QuizFolder also restores
    // the directory from before the test, which undoes the second change of directory below.
    const fs::path elsewhere = fs::current_path() / "altrove";
    fs::create_directories(elsewhere / "Config");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dialog reads it.
    std::ofstream(elsewhere / "Config" / "Istruzioni.txt") << "di altrove\n";
    fs::current_path(elsewhere);
    EXPECT_EQ(ShownText(), "di altrove\r\n\r\n");
}

TEST(DialogIstruzioni_Text, EachOpeningReadsTheFileAgainAndShowsItOnce)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "prima versione\n");
    EXPECT_EQ(ShownText(), "prima versione\r\n\r\n");
    // This version has no line end, so a leftover from the first one would show as extra text or
    // an extra empty line.
    WriteInstructions(folder, "seconda versione");
    EXPECT_EQ(ShownText(), "seconda versione\r\n");
}

TEST(DialogIstruzioni_Text, RepaintingAddsNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget*)> act;
        // True when the act must bring a new paint event. False asks nothing about painting; the
        // text is compared either way.
        bool paints;
    };
    const Case cases[] = {
        {"repaint", [](QWidget* w) { w->repaint(); }, true},
        {"update", [](QWidget* w) { w->update(); }, true},
        {"hidden and shown again", [](QWidget* w) { w->hide(); QApplication::processEvents(); w->show(); }, true},
        {"moved", [](QWidget* w) { w->move(w->pos() + QPoint(40, 30)); }, false},
        {"covered by another window and uncovered",
         [](QWidget* w) {
             QWidget cover;
             cover.setGeometry(w->frameGeometry());
             cover.show();
             QApplication::processEvents();
             cover.hide();
             w->raise();
         },
         false},
        {"WM_PAINT sent", [](QWidget* w) { SendMessage(w, WM_PAINT, 0, 0); }, false},
    };
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "prima riga\nseconda riga\n");
    const std::string expected = "prima riga\r\nseconda riga\r\n\r\n";
    RunInstructions([&](HWND window) {
        ASSERT_EQ(EditText(window), expected);
        // Created once the text is in, and it sees the paint events of the dialog window itself,
        // not those of its child widgets.
        PaintCounter counter(window);
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            const int before = counter.paints;
            test.act(window);
            // update() merely queues a paint, which has to be delivered before the counter is
            // read.
            QApplication::processEvents();
            EXPECT_TRUE(!test.paints || counter.paints > before) << "painted again";
            EXPECT_EQ(EditText(window), expected);
        }
    });
}

TEST(DialogIstruzioni_Keys, EnterGivesOkEscapeAndTheCloseBoxCancel)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget*)> act;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Enter", [](QWidget* w) { PressIn(w, Qt::Key_Return); }, IDOK},
        {"keypad Enter", [](QWidget* w) { PressIn(w, Qt::Key_Enter, true); }, IDOK},
        {"Escape", [](QWidget* w) { PressIn(w, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QWidget* w) { w->close(); }, IDCANCEL},
    };
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, "riga\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool closed = false;
        EXPECT_EQ(RunInstructions([&](HWND window) {
                      test.act(window);
                      // Read straight after the act and inside the script, so a dialog that ends
                      // later by some other means does not count as closed by the key.
                      closed = !window->isVisible();
                  }),
                  test.result);
        EXPECT_TRUE(closed) << "closed by the key itself";
    }
}

// The box opens at its top, where the title is, however long the text.
TEST(DialogIstruzioni_Box, IsTheOnlyTabStopReadOnlyUnwrappedAndOpensAtItsTop)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    std::string many;
    // Enough lines to overflow the box, so that the scroll bar checks below have something to
    // measure.
    for (int i = 0; i < 120; ++i)
        many += "riga " + std::to_string(i) + "\n";
    WriteInstructions(folder, "breve\n" + Line(300) + "\n" + many + "fine");
    RunInstructions([](HWND window) {
        QPlainTextEdit* edit = Edit(window);
        ASSERT_NE(edit, nullptr) << "a multi-line box";
        EXPECT_EQ(window->focusWidget(), edit);
        // Direct children are the dialog's own controls; the parts inside the text box are left
        // out.
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(child == edit || !(child->focusPolicy() & Qt::TabFocus)) << child->metaObject()->className();
        }
        EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);

        const QTextCursor caret = edit->textCursor();
        EXPECT_FALSE(caret.hasSelection());
        EXPECT_EQ(caret.position(), 0) << "before the first line";
        EXPECT_EQ(edit->verticalScrollBar()->value(), 0) << "the first line in view";
        EXPECT_GT(edit->verticalScrollBar()->maximum(), 0) << "a text longer than the box";
        EXPECT_EQ(edit->horizontalScrollBar()->value(), 0);
        EXPECT_FALSE(edit->document()->isUndoAvailable());

        // Blocks count from 0, so this is the line of 300 letters after "breve". A layout of one
        // line means that it was not wrapped.
        const QTextBlock longLine = edit->document()->findBlockByNumber(1);
        ASSERT_EQ(longLine.text().size(), 300);
        EXPECT_EQ(longLine.layout()->lineCount(), 1) << "the long line runs on to the right";
        EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
        EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0) << "the rest of the long line is reached by scrolling";
        EXPECT_TRUE(edit->verticalScrollBar()->isVisible());

        const std::string before = EditText(window);
        // The first three keys would change an editable text, and Tab would insert a tab or move
        // the focus to another control.
        for (int key : {int(Qt::Key_X), int(Qt::Key_Backspace), int(Qt::Key_Delete), int(Qt::Key_Tab)})
            PressIn(window, key);
        EXPECT_EQ(window->focusWidget(), edit) << "Tab finds no other control";
        QTest::keyClicks(edit, QStringLiteral("scritto"));
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(EditText(window), before) << "the player cannot change the text";
    });
}

TEST(DialogIstruzioni_Text, AHugeFileShowsItsFirstLinesThenAMarkOfTheCut)
{
    std::string file;
    // Counting from 100000 keeps the number at six digits, so each line has the same 31 bytes with
    // its line feed. The loop stops once the file reaches 1 MiB.
    for (int i = 0; file.size() < (std::size_t(1) << 20); ++i)
        file += "riga " + std::to_string(100000 + i) + " del testo di prova\n";
    QuizFolder folder(QuizFolder::WorkingDirectory);
    WriteInstructions(folder, file);
    const std::string shown = ShownText();
    const std::string mark = "[...]\r\n";
    // Guards the subtraction below, which would wrap round for a text shorter than the mark.
    ASSERT_GE(shown.size(), mark.size());
    EXPECT_EQ(shown.substr(shown.size() - mark.size()), mark);

    std::string head = shown.substr(0, shown.size() - mark.size());
    // Drops the CR of each pair, so that the head can be compared with the file byte for byte and
    // its size counts bytes of the file, not of the shown text.
    for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 1))
        head.erase(at, 1);
    const std::size_t lineLength = file.find('\n') + 1;
    EXPECT_EQ(file.compare(0, head.size(), head), 0) << "whole lines from the file's start";
    // Together the last three checks leave one possible size: whole lines of 31 bytes, at most
    // 65536 and more than 65505, make 2114 lines or 65534 bytes.
    EXPECT_EQ(head.size() % lineLength, 0u);
    EXPECT_LE(head.size(), std::size_t(64 * 1024));
    EXPECT_GT(head.size(), std::size_t(64 * 1024) - lineLength);
}

TEST(MainDialog_Istruzioni, OpensOverARunningGameAndLeavesItAsItWas)
{
    GameWindow game;
    MainWindowFor main(game.Dialog());
    Question question{"domanda.png", {"Gatto", "Cane", "Volpe"}, "Cane"};
    game.Folder().WriteCatalogue({question});
    WritePng(game.Folder(), question.picture, QuestionPicture(game.PictureAreaSize(), 0));
    WriteInstructions(game.Folder(), "Come si gioca\n");
    game.Click(IDC_BTN_START);
    game.Click(IDC_RADIO_RISPOSTA2);
    game.MoveSlider(150);
    const std::vector<std::string> before = GameState(game);
    // The clone owns its pixels, so later drawing cannot change what the final comparison uses.
    const cv::Mat picture = game.AreaPixels(IDC_PICTURE).clone();
    // Shows that the question was really loaded; two equal but blank states would prove nothing.
    ASSERT_EQ(before[1], "Cane");

    std::string text;
    bool ownerDisabled = false;
    // Set up before the click, because the dialog opens, is read and closes again while the click
    // is being handled.
    WindowWatch watch(kTitle, [&](QWidget* window) {
        ownerDisabled = !IsWindowEnabled(game.Window());
        if (Filled(window))
            text = EditText(window);
        // Pressed even when the text never came, so that the dialog still closes and the checks
        // after the click can report it.
        PressIn(window, Qt::Key_Escape);
    });
    game.Click(IDC_BTN_ISTRUZIONI);
    EXPECT_TRUE(watch.Seen()) << "a window titled Istruzioni";
    EXPECT_EQ(text, "Come si gioca\r\n\r\n");
    EXPECT_TRUE(ownerDisabled) << "the game waits while the instructions are open";
    EXPECT_TRUE(IsWindowEnabled(game.Window()));
    // Lets the events queued by the closing dialog run first, so a late change to the game would
    // still be caught.
    QApplication::processEvents();
    EXPECT_EQ(GameState(game), before);
    EXPECT_TRUE(SamePixels(game.AreaPixels(IDC_PICTURE), picture)) << "the outline stays";
}
