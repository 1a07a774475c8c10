// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <AnswerText.h>
#include <FolderDialog.h>
#include <MainWindow.h>
#include <PreviewPanel.h>
#include <QuestionList.h>
#include <QuestionPanel.h>
#include <ShapeDialog.h>
#include <StartCompare.h>
#include <Thumbnails.h>

#include <Findings.h>
#include <GameArea.h>
#include <PictureArea.h>
#include <PictureReader.h>

#include <MessageBoxes.h>
#include <Pictures.h>
#include <TempFolder.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Draws the same picture for the same seed: a 320 by 240 ground with six filled rectangles laid
// from one seeded generator. Tests can therefore write a file twice or compare its bytes, and pass
// different seeds when pictures must differ from one another.
cv::Mat Shapes(int seed)
{
    // This constructor takes rows before columns, so 240, 320 is a picture 320 wide and 240 high;
    // cv::Size, used elsewhere here, takes the width first.
    cv::Mat picture(240, 320, CV_8UC3, cv::Scalar(40, 90, 140));
    cv::RNG random(std::uint64_t(seed) + 3);
    // The upper bound of uniform is left out, so a corner lies at most at 279, 199. With 40 by 30
    // the rectangle ends within 319 by 229 and is not clipped by the picture's edge.
    for (int i = 0; i < 6; ++i)
        cv::rectangle(picture, cv::Rect(random.uniform(0, 280), random.uniform(0, 200), 40, 30),
                      cv::Scalar(random.uniform(0, 255), 255, random.uniform(0, 255)), -1);
    return picture;
}

// Bold shapes on a plain ground: a good deal of outline at 300.
cv::Mat Bold(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(40, 90, 140));
    // The shapes are fractions of the size, so they keep their places at any scale. At 640 by 480
    // the rectangle starts at 128, 120 and is 213 by 240; the circle has its centre at 480, 240
    // and a radius of 96. They stay apart: the rectangle ends near 341, the circle begins at 384.
    cv::rectangle(picture, cv::Rect(size.width / 5, size.height / 4, size.width / 3, size.height / 2),
                  cv::Scalar(250, 250, 250), -1);
    cv::circle(picture, cv::Point(size.width * 3 / 4, size.height / 2), size.height / 5, cv::Scalar(0, 0, 0),
               -1);
    return picture;
}

// Types as a keyboard does, any character (Qt Test's own typing knows only ASCII).
void Type(QWidget* widget, const QString& text)
{
    // A QChar is one UTF-16 unit, so each character of the texts typed here makes one key press; a
    // character beyond the basic plane would arrive as two halves.
    for (const QChar c : text) {
        // The key code is 0 and the character travels in the event's text, which is where a line
        // edit takes its input from. That is what lets Ω or é through without a key of their own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns, so the event can live on the stack and the field
        // has already changed when the next character is made.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Drops what a drag carries on the list where a user lets go of it.
void Drop(QListView& list, const QMimeData& mime, QPoint at, Qt::DropAction action)
{
    // Item views receive drags through their viewport, and the position is in the viewport's
    // coordinates, the same that visualRect gives. Enter, move and drop follow in the order a real
    // drag has, since a widget gets a chance to accept or refuse at each stage.
    QDragEnterEvent enter(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    // The three events carry the same place, data and action, so what the move was told is also
    // what the drop is told.
    QDropEvent drop(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

// Stands in for files dragged from a file manager: the paths become local file URLs in one drop,
// in the order given, which the tests of several pictures rely on.
void DropFiles(QListView& list, const QStringList& paths, QPoint at)
{
    // The events hold a pointer to this data, not a copy. It may be local because Drop has
    // delivered the three events by the time it returns.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    // A copy, because the files dropped stay where they are; a question dragged within the list
    // uses the move action instead.
    Drop(list, mime, at, Qt::CopyAction);
}

// Settings of the tests' own, never the user's, and none left from an earlier test. Each
// test process keeps them in a folder of its own: the suites run side by side, and the
// test mode's one folder let one suite clear the quizzes another had just remembered.
struct FreshSettings
{
    FreshSettings()
    {
        // Static, so the folder is made once per process, at the first test that needs it, and is
        // removed when the process ends. Later tests share it, which is why the settings are
        // cleared each time.
        static const QTemporaryDir folder;
        QStandardPaths::setTestModeEnabled(true);
        // The path counts only for QSettings objects made afterwards, so it has to be set before
        // the clear below and before a MainWindow is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }
};

// A modal box closed leaves no window active offscreen, and the window's shortcuts wait
// for it to be active again, as they would on a desktop.
void Activate(QWidget& window)
{
    // Call this after a message box has been closed and before sending a shortcut to the window;
    // the wait gives the activation time to arrive, and a window that stays inactive is recorded
    // as a failure.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// What most tests start from: a shown and active window, a temporary folder and clean settings.
// The order of the members matters, since they are built from top to bottom and destroyed from
// bottom to top.
struct OpenWindow
{
    OpenWindow()
    {
        // The pictures of most tests are not of the area's shape; the tests of the offer
        // of a shaped copy ask for it.
        window.AnswerShapeOffers(MainWindow::ShapeAnswer::AsItIs);
        // Answers the comparison shown before a copy with more outline is taken, so that no dialog
        // blocks the test. The test of that comparison passes std::nullopt to have it asked again.
        window.AnswerStartCopies(true);
        window.show();
        QApplication::setActiveWindow(&window);
        // Shortcuts reach the window's actions only while it is active, so a test may press keys
        // as soon as this constructor is done.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // First, so that the settings are redirected and emptied before the window below is
    // constructed and can read them.
    FreshSettings settings;
    TempFolder folder;
    // Last, so that it is destroyed first, while the folder with its quiz and the settings still
    // exist.
    MainWindow window;
};

// A new quiz in the window, and a camera-sized photo beside it, far larger than the game's
// picture area as the preview shows it on this desktop.
struct CameraPhotoQuiz
{
    CameraPhotoQuiz()
    {
        // The result is kept instead of asserted, because a fatal gtest assertion cannot be used
        // in a constructor. Each test calls Ready() before anything else to check it.
        created = open.window.Create(QString::fromStdString(open.folder.Path("quiz")));
        area = open.window.Preview()->AreaSize();
        // Ten times the width and height of the 320 by 240 source. The shapes are only enlarged,
        // so the photo has a camera's size without needing a file of its own.
        cv::resize(Shapes(5), large, cv::Size(3200, 2400));
        photo = QString::fromStdString(WritePicture(open.folder, "grande.png", large));
    }
    // Whether the quiz is there, in an area that tells the game's apart from the authors'.
    ::testing::AssertionResult Ready() const
    {
        if (!created)
            return ::testing::AssertionFailure() << "the quiz was not created";
        // If both areas were the same size, a copy made for the wrong one would still pass. The
        // test then fails with this explanation instead of passing without proof.
        if (area == kPictureArea)
            return ::testing::AssertionFailure()
                   << "this desktop's game area is the authors' own: nothing to tell apart";
        return ::testing::AssertionSuccess();
    }
    MainWindow& Window() { return open.window; }

    // Declared before the others because the constructor fills them from its window and its
    // folder.
    OpenWindow open;
    bool created = false;
    cv::Size area;
    cv::Mat large;
    QString photo;
};

// Writes a size as the editor's messages do, with the multiplication sign and not the letter x:
// 3200 by 2400 gives 3200×2400. Tests search for this text in offers and findings.
QString SizeText(cv::Size size)
{
    return QStringLiteral("%1×%2").arg(size.width).arg(size.height);
}

// Joins the questions' picture names in their order, each followed by a space, so two questions
// give "a.png b.png ". The expected strings in the tests must keep that last space.
std::string Pictures(const MainWindow& window)
{
    std::string order;
    // Document() is not const, so the const has to be cast away to reach the questions; nothing is
    // changed through it.
    for (const Question& question : const_cast<MainWindow&>(window).Document().Current().questions)
        order += question.picture + " ";
    return order;
}

// A quiz of `count` questions, each with its picture, opened in the window.
void OpenQuiz(OpenWindow& open, int count)
{
    // A question takes five lines ending in CR LF: the picture, three answers, and the right
    // answer repeated as text. For k = 1 they are q1.png, A1, B, C, A1, so the right answer is the
    // first one in each question.
    std::string catalogue;
    for (int k = 0; k < count; ++k)
        catalogue += "q" + std::to_string(k) + ".png\r\nA" + std::to_string(k) + "\r\nB\r\nC\r\nA" +
                     std::to_string(k) + "\r\n";
    open.folder.WriteText("quiz/Config/Config.txt", catalogue);
    for (int k = 0; k < count; ++k)
        WritePicture(open.folder, "quiz/Config/q" + std::to_string(k) + ".png", Shapes(k));
    // ASSERT_TRUE needs a function that returns void, hence no result here. On failure it leaves
    // this helper only, and the calling test goes on with the failure recorded.
    ASSERT_TRUE(open.window.Open(QString::fromStdString(open.folder.Path("quiz"))));
}

// Looks for the text anywhere in an entry, so a test can give just the telling part of a message.
// An empty panel gives false, as does a difference in case.
bool ListsFinding(const QListWidget& findings, const QString& text)
{
    for (int i = 0; i < findings.count(); ++i)
        if (findings.item(i)->text().contains(text))
            return true;
    return false;
}
} // namespace

// Goes the whole way of an author: drop a picture, type the answers, choose the right one, undo
// and redo, save. It ends by comparing the catalogue byte for byte, so the encoding and the line
// ends are checked as well.
TEST(EditorWindow_Authoring, ADroppedPictureBecomesAQuestionThatSaves)
{
    OpenWindow open;
    MainWindow& window = open.window;
    const std::string quiz = open.folder.Path("quiz");
    ASSERT_TRUE(window.Create(QString::fromStdString(quiz)));
    const std::string photo = WritePicture(open.folder, "Torre Pendente.png", Shapes(1));

    DropFiles(*window.List(), {QString::fromStdString(photo)}, QPoint(20, 20));
    // The import goes on after the drop has returned. The row has to appear and the import has to
    // end before the copied file can be compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.List()->model()->rowCount() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
    // The copy is named in lower case with hyphens for spaces, Torre Pendente.png becoming
    // torre-pendente.png, while its content stays the same to the byte.
    EXPECT_EQ(FileBytes(quiz + "/Config/torre-pendente.png"), FileBytes(photo));

    QuestionPanel& panel = *window.Panel();
    Type(panel.Answer(0), QStringLiteral("Pisa"));
    // The capital omega is not in Windows-1252, the catalogue's encoding. The field refuses it and
    // the panel names it; the letters typed next are taken, so the answer reads mega.
    Type(panel.Answer(1), QStringLiteral("Ω"));
    EXPECT_TRUE(panel.Refusal()->text().contains(QStringLiteral("«Ω» non esiste in Windows-1252")));
    Type(panel.Answer(1), QStringLiteral("mega"));
    EXPECT_EQ(panel.Answer(1)->text(), "mega");
    // Told until the field is edited again.
    EXPECT_EQ(panel.Refusal()->text(), QString());
    // The accented letter exists in Windows-1252 as one byte, E9, which is what the saved file is
    // checked for below.
    Type(panel.Answer(2), QStringLiteral("Perché"));
    // Two choices in a row make two undo steps. One undo must therefore lead back to the first
    // answer, not to a question without a right answer.
    QTest::mouseClick(panel.Right(0), Qt::LeftButton);
    QTest::mouseClick(panel.Right(2), Qt::LeftButton);
    EXPECT_TRUE(panel.Right(2)->isChecked());

    // Undo takes back the last choice, redo gives it again.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(panel.Right(0)->isChecked());
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(panel.Right(2)->isChecked());
    EXPECT_TRUE(window.isWindowModified());

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.isWindowModified());
    // The last line repeats the text of the third answer, because the catalogue names the right
    // answer by its words and not by a number.
    EXPECT_EQ(FileBytes(quiz + "/Config/Config.txt"),
              "torre-pendente.png\r\nPisa\r\nmega\r\nPerch\xe9\r\nPerch\xe9\r\n");
}

// Follows two paths through the window: from a finding to the question it speaks of, and from the
// slider to the picture in the preview.
TEST(EditorWindow_Authoring, TheFindingsNameTheirQuestionAndThePreviewFollowsTheSlider)
{
    OpenWindow open;
    MainWindow& window = open.window;
    const std::string quiz = open.folder.Path("quiz");
    ASSERT_TRUE(window.Create(QString::fromStdString(quiz)));
    QStringList photos;
    for (int k = 0; k < 3; ++k)
        photos << QString::fromStdString(
            WritePicture(open.folder, "foto" + std::to_string(k) + ".png", Shapes(k)));
    // With -1 the pictures go to no existing question and become new ones at the end, here three.
    window.AddPictures(-1, photos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.List()->model()->rowCount() == 3; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));

    // Three questions whose answers are all empty: the checker says so, question by question.
    QListWidget& findings = *window.FindingsList();
    // The panel can already hold an entry while a check is running, so a count above zero is not
    // enough; the checker must be idle too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return findings.count() > 0 && !window.Checker().Busy(); }, 20000));
    // The messages count questions from one and the list's rows start at zero, so an entry about
    // domanda 2 must lead to row 1.
    QListWidgetItem* aboutSecond = nullptr;
    for (int i = 0; i < findings.count() && !aboutSecond; ++i)
        if (findings.item(i)->text().contains("domanda 2:"))
            aboutSecond = findings.item(i);
    ASSERT_TRUE(aboutSecond);
    // Puts the form on the first question, so that it does not already show the second when the
    // entry is clicked.
    window.Panel()->ShowQuestion(0);
    // The signal is emitted directly, which avoids having to scroll the entry into view and aim a
    // mouse click at it.
    emit findings.itemClicked(aboutSecond);
    EXPECT_EQ(window.List()->currentIndex().row(), 1);

    PreviewPanel& preview = *window.Preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    // Taken before the slider is touched. Coming back to 300 at the end must give this same image,
    // which also shows that the preview starts at that level.
    const QImage at300 = preview.Area()->pixmap(Qt::ReturnByValue).toImage();
    preview.Slider()->setValue(0);
    const QImage at0 = preview.Area()->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_NE(at300, at0);
    preview.Slider()->setValue(300);
    EXPECT_EQ(preview.Area()->pixmap(Qt::ReturnByValue).toImage(), at300);
}

// Closing must ask while there are unsaved changes, and the answer decides both whether the window
// goes and what the file holds. The two cases share one window, so their order counts.
TEST(EditorWindow_Authoring, ClosingWithUnsavedChangesAsksFirst)
{
    OpenWindow open;
    MainWindow& window = open.window;
    const std::string catalogue =
        open.folder.WriteText("quiz/Config/Config.txt", "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    // The quiz opens although a.jpg is not in the folder: a missing picture does not keep an
    // author out of the quiz.
    ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path("quiz"))));
    window.Document().SetRight(0, 1);
    // Cancel comes first because it leaves the window open and the change unsaved, which is the
    // state Save needs next. SetRight(0, 1) made the second answer right, so the saved catalogue
    // ends in Due where the old one ended in Uno.
    const struct
    {
        QMessageBox::StandardButton answer;
        bool closed;
        std::string catalogue;
    } cases[] = {
        {QMessageBox::Cancel, false, "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n"},
        {QMessageBox::Save, true, "a.jpg\r\nUno\r\nDue\r\nTre\r\nDue\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        window.show();
        bool asked = false;
        // Prepared before close(), because the box is modal: close() does not return until
        // somebody has answered it.
        WhenMessageBoxShows([&](QMessageBox* box) {
            asked = true;
            box->button(c.answer)->click();
        });
        window.close();
        EXPECT_TRUE(asked);
        EXPECT_EQ(window.isVisible(), !c.closed);
        EXPECT_EQ(FileBytes(catalogue), c.catalogue);
    }
}

// Drags a question within the list and checks that the move is one step: the order changes, the
// selection goes along, no question is lost or doubled, and a single undo restores it.
TEST(EditorWindow_Authoring, AQuestionDraggedOntoAnotherTakesItsPlace)
{
    OpenWindow open;
    MainWindow& window = open.window;
    open.folder.WriteText("quiz/Config/Config.txt", "a.jpg\r\nA\r\nx\r\ny\r\nA\r\n"
                                                    "b.jpg\r\nB\r\nx\r\ny\r\nB\r\n"
                                                    "c.jpg\r\nC\r\nx\r\ny\r\nC\r\n");
    ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path("quiz"))));
    QListView& list = *window.List();
    // Shortens the order to the first letter of each picture, so three questions read as "abc".
    const auto pictures = [&window] {
        std::string order;
        for (const Question& question : window.Document().Current().questions)
            order += question.picture.substr(0, 1);
        return order;
    };
    // The model hands over a new QMimeData that the caller owns, hence the unique_ptr. It has to
    // outlive the drop below.
    std::unique_ptr<QMimeData> first(list.model()->mimeData({list.model()->index(0, 0)}));
    // The centre of a row means onto that question and not between two. Taking a out of a, b, c
    // leaves b, c, and a then goes to row 2, the place of c's old row: b, c, a.
    Drop(list, *first, list.visualRect(list.model()->index(2, 0)).center(), Qt::MoveAction);
    EXPECT_EQ(pictures(), "bca");
    // The selection stays on the question that was moved, now in row 2, not on the row where it
    // had been.
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(list.model()->rowCount(), 3);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pictures(), "abc");
}

// Guards the layout on small screens: a widget whose minimum height grows would push the status
// bar or the findings off the screen of a laptop.
TEST(EditorWindow_Layout, FitsALaptopScreenWithItsFindingsAndStatusInView)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 3);
    // The screens less a title bar and a desktop panel.
    for (const QSize screen : {QSize(1280, 720), QSize(1366, 768)}) {
        SCOPED_TRACE(screen.height());
        // Sixty pixels are taken off the height only: 1280 by 720 leaves 660, and 1366 by 768
        // leaves 708.
        const QSize room = screen - QSize(0, 60);
        // Checked before the resize, since a layout does not let a window become smaller than its
        // minimum and the request would then be stretched.
        EXPECT_LE(window.minimumSizeHint().height(), room.height());
        EXPECT_LE(window.minimumSizeHint().width(), room.width());
        window.resize(room);
        // The new size reaches the child widgets through events, so their geometry is read only
        // after these have been handled.
        QApplication::processEvents();
        EXPECT_LE(window.height(), room.height());
        const QRect status = window.statusBar()->geometry();
        EXPECT_TRUE(window.statusBar()->isVisible());
        EXPECT_LE(status.bottom(), window.height());
        QListWidget& findings = *window.FindingsList();
        EXPECT_TRUE(findings.isVisible());
        // At least three lines of text must fit, measured in the panel's own font so that the
        // check holds whatever font the desktop gives.
        EXPECT_GE(findings.height(), 3 * findings.fontMetrics().height());
    }
    EXPECT_FALSE(window.FindingsPanel()->features() & QDockWidget::DockWidgetFloatable);
}

// An answer has two limits that do not depend on each other: the 49 characters the catalogue
// allows and the width of the box the game draws. This test breaks the second while keeping the
// first.
TEST(EditorWindow_Answers, AnAnswerWiderThanTheGamesBoxIsMarkedWithWhatThePlayerSees)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    QuestionPanel& panel = *window.Panel();
    panel.Answer(1)->clear();
    // The field and the document are both emptied, so that the typing below starts from nothing in
    // either.
    window.Document().SetAnswer(0, 1, QString());
    // This has 37 characters, well within the 49 allowed, so whatever is marked is due to its
    // width and not to its length.
    Type(panel.Answer(1), QStringLiteral("Un tessuto al microscopio elettronico"));
    EXPECT_TRUE(panel.Cut(1));
    EXPECT_FALSE(panel.Cut(0));
    // The notes number the answers from one, so the field with index 1 is Risposta 2. They quote
    // the part the player sees, which starts with Un and must not reach the last word.
    const QString notes = panel.Notes()->text();
    EXPECT_TRUE(notes.contains(
        QStringLiteral("Risposta 2: più larga del riquadro del gioco, il giocatore vede solo «Un")))
        << notes.toStdString();
    EXPECT_FALSE(notes.contains(QStringLiteral("elettronico")));
    // The file's own limit is still the 49 characters.
    EXPECT_EQ(panel.Answer(1)->maxLength(), 49);
    // The form marks the answer at once, while the findings may come later, so these are waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ListsFinding(*window.FindingsList(), QStringLiteral("più larga del riquadro del gioco"));
        },
        20000));
    // Shortened, the mark goes.
    window.Document().SetAnswer(0, 1, QStringLiteral("Un tessuto"));
    EXPECT_FALSE(panel.Cut(1));
    EXPECT_FALSE(panel.Notes()->text().contains(QStringLiteral("riquadro")));
}

// A new question must not quietly take its first answer as the right one. The lack is told in four
// places, the form, the list, the findings and the document, and goes when a choice is made.
TEST(EditorWindow_Answers, ANewQuestionHasNoRightAnswerAndTheWindowSaysSo)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // Ctrl+Return adds the question after the existing one and selects it, so the typing below
    // goes into the new one.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(window.List()->model()->rowCount(), 2);
    EXPECT_EQ(window.List()->currentIndex().row(), 1);
    QuestionPanel& panel = *window.Panel();
    Type(panel.Answer(0), QStringLiteral("Uno"));
    Type(panel.Answer(1), QStringLiteral("Due"));
    Type(panel.Answer(2), QStringLiteral("Tre"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(panel.Right(i)->isChecked());
    // The document keeps -1 for no right answer; from 0 to 2 it is the index of the answer.
    EXPECT_EQ(window.Document().Current().questions[1].right, -1);
    EXPECT_TRUE(panel.Notes()->text().contains(QStringLiteral("Nessuna risposta è segnata come esatta")));
    EXPECT_TRUE(
        window.List()->model()->index(1, 0).data().toString().contains(QStringLiteral("nessuna esatta")));
    // No wait is needed: this finding is there as soon as the question has changed and does not
    // depend on the checker's run.
    EXPECT_TRUE(
        ListsFinding(*window.FindingsList(), QStringLiteral("domanda 2: nessuna risposta è segnata")));
    QTest::mouseClick(panel.Right(1), Qt::LeftButton);
    // Choosing an answer removes the finding just as promptly, and with the three answers filled
    // in the notes have nothing left to say.
    EXPECT_FALSE(
        ListsFinding(*window.FindingsList(), QStringLiteral("domanda 2: nessuna risposta è segnata")));
    EXPECT_TRUE(panel.Notes()->text().isEmpty());
}

// A quiz holds ten questions. Of eleven pictures dropped together the first ten go in, in the
// order of the drop and not of the alphabet, and the last one is named to the author.
TEST(EditorWindow_Pictures, SeveralPicturesBecomeQuestionsInTheirOrderAsFarAsTen)
{
    OpenWindow open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    QStringList photos;
    // Eleven names in a mixed order, so that a sorted list would be noticed. The letter's code
    // serves as the seed and makes each picture different.
    for (const char* name : {"c", "a", "b", "f", "e", "d", "g", "i", "h", "l", "k"})
        photos << QString::fromStdString(
            WritePicture(open.folder, std::string(name) + ".png", Shapes(name[0])));
    QString told;
    // Prepared before the drop, so that the message about the picture left out is answered
    // whenever it appears during the import.
    WhenMessageBoxShows([&told](QMessageBox* box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    DropFiles(*window.List(), photos, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 20000));
    EXPECT_EQ(Pictures(window), "c.png a.png b.png f.png e.png d.png g.png i.png h.png l.png ");
    EXPECT_TRUE(told.contains(QStringLiteral("Restano fuori: k.png"))) << told.toStdString();

    // At ten, a new question is refused with a word, and nothing else changes.
    told.clear();
    // Prepared again for the second message, the one about the limit of ten; told was emptied so
    // that the earlier text cannot satisfy the check.
    WhenMessageBoxShows([&told](QMessageBox* box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Activate(window);
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(told.contains(QStringLiteral("già dieci domande"))) << told.toStdString();
    EXPECT_EQ(window.List()->model()->rowCount(), 10);
}

// Escape at the offer of a smaller copy means neither the copy nor the original: no question is
// added and no file is written to the quiz.
TEST(EditorWindow_Pictures, EscapeOnTheOfferOfASmallerCopyPutsNothingIn)
{
    OpenWindow open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    cv::Mat large;
    // Enlarged to 3200 by 2400, a size at which the editor offers a smaller copy.
    cv::resize(Shapes(5), large, cv::Size(3200, 2400));
    const std::string photo = WritePicture(open.folder, "grande.png", large);
    // std::nullopt has the offer shown to the author, while a value such as false, used in a later
    // test, answers it beforehand without a box.
    window.AnswerResizeOffers(std::nullopt);
    bool asked = false;
    WhenMessageBoxShows([&asked](QMessageBox* box) {
        asked = true;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    window.AddPictures(-1, {QString::fromStdString(photo)});
    EXPECT_TRUE(asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 5000));
    EXPECT_EQ(window.List()->model()->rowCount(), 0);
    // Both names are looked for: the picture taken whole would be grande.png, the smaller copy
    // grande-ridotta.jpg.
    EXPECT_FALSE(fs::exists(open.folder.Path("quiz/Config/grande.png")));
    EXPECT_FALSE(fs::exists(open.folder.Path("quiz/Config/grande-ridotta.jpg")));
}

// The copy offered for a camera photo covers the game's picture area as the preview shows
// it, and the offer names that area: the start copy is made for the same.
TEST(EditorWindow_Pictures, ASmallerCopyCoversTheGamesAreaAsThePreviewShowsIt)
{
    CameraPhotoQuiz quiz;
    ASSERT_TRUE(quiz.Ready());
    MainWindow& window = quiz.Window();
    // Asks for the real box, because its text is part of what is checked.
    window.AnswerResizeOffers(std::nullopt);
    QString offer;
    WhenMessageBoxShows([&offer](QMessageBox* box) {
        offer = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    window.AddPictures(-1, {quiz.photo});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
    // Computed here from the photo and the preview's area, so that the offer and the file are both
    // held against the same rule.
    const std::optional<cv::Size> suggested = SuggestedSize(quiz.large.size(), quiz.area);
    // Stops the test when no size is suggested, since the value is dereferenced in the lines that
    // follow.
    ASSERT_TRUE(suggested);
    EXPECT_TRUE(offer.contains(SizeText(quiz.area))) << offer.toStdString();
    EXPECT_TRUE(offer.contains(SizeText(*suggested))) << offer.toStdString();
    // Measured on the file itself, read as a picture: the promise made in the offer has to be what
    // lands on the disk.
    EXPECT_EQ(ReadPicture(quiz.open.folder.Path("quiz/Config/grande-ridotta.jpg")).size(), *suggested);
}

// The live check studies the pictures in the preview's area: its advice on a camera photo
// kept whole names that area and the copy the offer would have made.
TEST(EditorWindow_Pictures, TheFindingsSpeakOfTheAreaThePreviewShows)
{
    CameraPhotoQuiz quiz;
    ASSERT_TRUE(quiz.Ready());
    MainWindow& window = quiz.Window();
    // Declines the smaller copy beforehand, so the photo comes in whole and the checker has
    // something to advise about.
    window.AnswerResizeOffers(false);
    window.AddPictures(-1, {quiz.photo});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.Importing() && window.List()->model()->rowCount() == 1; }, 10000));
    // A question the game plays whole, so that the checker goes on to its picture.
    QuestionPanel& panel = *window.Panel();
    for (int k = 0; k < 3; ++k)
        Type(panel.Answer(k), QStringLiteral("Risposta %1").arg(k + 1));
    // Three answers and a right one make the question complete; without them the findings would be
    // about the answers instead of the picture.
    QTest::mouseClick(panel.Right(0), Qt::LeftButton);
    QListWidget& findings = *window.FindingsList();
    // Joins the entries into one text, which serves both the search and the message printed when a
    // check fails.
    const auto said = [&findings] {
        QStringList texts;
        for (int i = 0; i < findings.count(); ++i)
            texts << findings.item(i)->text();
        return texts.join('\n');
    };
    // The check of the question as typed, which the window starts a moment after the edit.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return said().contains("grande.png: domanda 1: immagine di 3200×2400"); }, 30000))
        << said().toStdString();
    // Built from the preview's area and from the size suggested for it. A checker working with
    // another area would give other numbers and the text would not be found.
    const QString advice =
        QStringLiteral("dell'area di %1: ridotta, il contorno si assottiglia; dimensione consigliata %2")
            .arg(SizeText(quiz.area), SizeText(*SuggestedSize(quiz.large.size(), quiz.area)));
    EXPECT_TRUE(said().contains(advice)) << said().toStdString();
}

// The list, the form and the preview each know which question is current. Removing and undoing
// shift the rows, and after each step the three must still agree.
TEST(EditorWindow_Selection, TheListTheFormAndThePreviewShowOneQuestionAfterRemovingAndUndoing)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 3);
    // Compares the three views with the expected row; -1 stands for no question, in which case the
    // preview has no path and the form's answers are not looked at.
    const auto agree = [&window, &open](int row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(window.List()->currentIndex().row(), row);
        EXPECT_EQ(window.Panel()->Question(), row);
        // Taken anew on each call, because the questions are changed by the steps between the
        // calls.
        const auto& questions = window.Document().Current().questions;
        const std::string picture =
            row >= 0 ? open.folder.Path("quiz") + "/Config/" + questions[std::size_t(row)].picture : "";
        EXPECT_EQ(window.Preview()->Path().toStdString(), picture);
        if (row >= 0)
            EXPECT_EQ(window.Panel()->Answer(0)->text().toStdString(),
                      window.Document().Current().questions[std::size_t(row)].answers[0]);
    };
    window.List()->setCurrentIndex(window.List()->model()->index(1, 0));
    agree(1);
    // With the middle of three removed the selection keeps its row number, so row 1 now shows what
    // was the third question.
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(window.List()->model()->rowCount(), 2);
    agree(1);
    // The undo puts the question back and selects it: row 1 again, this time with the answer A1.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(window.List()->model()->rowCount(), 3);
    agree(1);
    EXPECT_EQ(window.Panel()->Answer(0)->text(), "A1");
    window.List()->setCurrentIndex(window.List()->model()->index(2, 0));
    // Here the last row goes and nothing follows it, so the selection falls back to the row
    // before, from 2 to 1.
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier);
    agree(1);
    // Two questions remain after that, so two more removals empty the quiz and leave nothing
    // selected.
    for (int k = 0; k < 2; ++k)
        QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier);
    agree(-1);
}

// Playing a quiz of fewer than ten questions asks first. No must not start the game and Yes must;
// a small script takes the game's place and leaves a trace when it runs.
TEST(EditorWindow_Play, AnUnfinishedQuizAsksFirstAndSaysWhatIsMissing)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // The script creates the file giocato in the folder it gets as its first argument. Finding it
    // in the quiz's folder shows both that the program ran and that it was given the right quiz.
    const std::string game = open.folder.WriteText("gioco", "#!/bin/sh\ntouch \"$1/giocato\"\n");
    ::chmod(game.c_str(), 0755);
    window.SetGameProgram(QString::fromStdString(game));
    const std::string played = open.folder.Path("quiz/giocato");
    // No goes first: once Yes has been answered the file exists, and its absence could no longer
    // be checked.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(int(answer));
        QString told;
        WhenMessageBoxShows([&](QMessageBox* box) {
            told = box->text();
            box->button(answer)->click();
        });
        Activate(window);
        QTest::keyClick(&window, Qt::Key_F5);
        EXPECT_TRUE(told.contains(QStringLiteral("ha una domanda su 10"))) << told.toStdString();
        if (answer == QMessageBox::No) {
            // Nothing signals that a program was not started, so a short while is allowed in which
            // a wrongly started script would have left its file.
            QTest::qWait(300);
            EXPECT_FALSE(fs::exists(played));
        } else {
            // The script runs in a process of its own, so its file turns up some time after the
            // key has been handled.
            ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(played); }, 10000));
        }
    }
}

// Checks what the window tells about the current quiz and what the next window finds again. Both
// windows live in one test because new FreshSettings would erase what the first one stored.
TEST(EditorWindow_Session, TheTitleNamesTheQuizAndTheRecentQuizzesAndSizeAreKept)
{
    OpenWindow open;
    OpenQuiz(open, 1);
    MainWindow& window = open.window;
    // windowTitle gives the text as it was set, with the [*] that Qt replaces on screen by a star
    // when the window is modified. The mark therefore stays in the text whether or not there are
    // changes.
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("quiz[*]")))
        << window.windowTitle().toStdString();
    EXPECT_FALSE(window.isWindowModified());
    window.Document().SetRight(0, 2);
    EXPECT_TRUE(window.isWindowModified());
    ASSERT_EQ(window.RecentMenu()->actions().size(), 1);
    EXPECT_EQ(window.RecentMenu()->actions()[0]->text().toStdString(), open.folder.Path("quiz"));

    // The toolbar's buttons keep their labels whatever step undo names.
    QToolBar* tools = window.findChild<QToolBar*>(QStringLiteral("tools"));
    // Read before an edit and compared with the labels after it, since the undo step changes its
    // name with each edit and that must not reach the buttons.
    QStringList labels;
    for (QAction* action : tools->actions())
        labels << action->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Annulla")));
    // Another kind of edit than the SetRight above, so the undo step now has something else to
    // name.
    window.Document().SetAnswer(0, 1, QStringLiteral("Bis"));
    QStringList after;
    for (QAction* action : tools->actions())
        after << action->text();
    EXPECT_EQ(after, labels);

    // A size that fits this screen (800 × 600 offscreen) is kept as it was.
    window.resize(700, 520);
    // The edits above were not saved, so closing asks; Discard lets the window go without writing
    // them.
    WhenMessageBoxShows([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
    ASSERT_TRUE(window.close());
    // Built on the settings the first window left when it closed, as after a restart of the
    // editor.
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(700, 520));
    EXPECT_EQ(again.RecentMenu()->actions().size(), 1);
}

TEST(EditorWindow_Session, QtsOwnTextsAreItalian)
{
    // Installed on the application object, because the standard buttons take their labels from its
    // translators when they are created; it has to happen before the box is made.
    InstallItalianTexts(*QCoreApplication::instance());
    QMessageBox box(QMessageBox::Question, "t", "q",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The box is never shown, since the labels exist from the start. The ampersand that marks a
    // button's access key is removed before the comparison.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sì"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Annulla"));
}

// A quiz saved elsewhere takes its pictures along and the editor goes on with the copy: the title
// names the new folder and nothing is left unsaved.
TEST(EditorWindow_Files, SaveAsPutsTheQuizWithItsPicturesInAnotherFolder)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 2);
    // Leaves an unsaved change, so the catalogue in the new folder must differ from the old one:
    // the second question now ends in C, the text of its third answer.
    window.Document().SetRight(1, 2);
    ASSERT_TRUE(window.SaveAs(QString::fromStdString(open.folder.Path("copia"))));
    EXPECT_EQ(FileBytes(open.folder.Path("copia/Config/q1.png")),
              FileBytes(open.folder.Path("quiz/Config/q1.png")));
    EXPECT_EQ(FileBytes(open.folder.Path("copia/Config/Config.txt")),
              "q0.png\r\nA0\r\nB\r\nC\r\nA0\r\nq1.png\r\nA1\r\nB\r\nC\r\nC\r\n");
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("copia[*]")));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("Quiz salvato in")));
}

// Root writes anywhere: ctest runs this suite again as an unprivileged user.
TEST(EditorWindow_ReadOnly, AFolderThatCannotBeWrittenIsToldInItalianWithItsCauseAndAWayOut)
{
    // The permission bits set below do not hold root back, so the refused save could not be
    // brought about.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // Kept because the mode is set back at the end of the test; without write permission the files
    // in the folder could not be deleted when the temporary folder is cleared.
    const std::string config = open.folder.Path("quiz/Config");
    ::chmod(config.c_str(), 0555);
    window.Document().SetRight(0, 1);
    QString text;
    QString cause;
    WhenMessageBoxShows([&](QMessageBox* box) {
        text = box->text();
        cause = box->informativeText();
        // Cancel leaves the quiz unsaved where it is, which the checks below need: the window is
        // still modified and a save elsewhere still has the change to write.
        box->button(QMessageBox::Cancel)->click();
    });
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(text, QStringLiteral("Il quiz non si può salvare qui."));
    EXPECT_TRUE(cause.contains(QStringLiteral("permesso negato"))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(QStringLiteral("Salva come…")));
    EXPECT_TRUE(window.isWindowModified());
    // The way out that the message names: with another folder the same change is saved, and the
    // catalogue ends in B, the second answer.
    ASSERT_TRUE(window.SaveAs(QString::fromStdString(open.folder.Path("altrove"))));
    EXPECT_EQ(FileBytes(open.folder.Path("altrove/Config/Config.txt")), "q0.png\r\nA0\r\nB\r\nC\r\nB\r\n");

    // A new quiz where nothing can be made.
    const std::string locked = open.folder.Path("chiusa");
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0555);
    WhenMessageBoxShows([&](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // The new quiz would need a folder inside one that has only read and search permission, so
    // Create has to give false.
    EXPECT_FALSE(window.Create(QString::fromStdString(locked + "/nuovo")));
    EXPECT_TRUE(text.contains(QStringLiteral("permesso negato"))) << text.toStdString();
    // The reason has to be the Italian one for a denied permission, not the system's English words
    // for a missing file.
    EXPECT_FALSE(text.contains(QStringLiteral("No such file")));
    ::chmod(config.c_str(), 0755);
    ::chmod(locked.c_str(), 0755);
}

// The preview is useful only if it shows what the player will see, so its size and its pixels are
// compared with the game's own functions for them.
TEST(EditorWindow_Preview, IsTheGamesPictureAreaOnThisDesktop)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    PreviewPanel& preview = *window.Preview();
    const cv::Size area = GamePictureArea();
    EXPECT_EQ(preview.AreaSize(), area);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    const QSize shown = preview.Area()->pixmap(Qt::ReturnByValue).size();
    EXPECT_EQ(shown, QSize(area.width, area.height));
    // The label has to be as large as the picture, or a margin or a scaling would come between the
    // preview and the game.
    EXPECT_EQ(preview.Area()->size(), shown);

    // The whole picture stretched into it as the game stretches it.
    preview.FullBox()->setChecked(true);
    // Format_BGR888 has the byte order of an OpenCV picture with three channels, which is what
    // makes the comparison of bytes possible.
    const QImage full =
        preview.Area()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_BGR888);
    const cv::Mat expected = AsInPictureArea(ReadPicture(open.folder.Path("quiz/Config/q0.png")), area);
    // Has to hold before the rows are compared, because the loop reads as many rows and bytes from
    // the image as the expected picture has.
    ASSERT_EQ(full.size(), shown);
    // Compared row by row, because QImage fills its rows up to a multiple of four bytes. Only the
    // bytes of the pixels, three per column, are looked at.
    for (int y = 0; y < expected.rows; ++y)
        ASSERT_EQ(std::memcmp(full.constScanLine(y), expected.ptr(y), std::size_t(expected.cols) * 3), 0)
            << y;
}

// The player sees a black area at 300 when the outline is empty there, and also when the
// area's averaging leaves a camera photo's thin lines without one lit pixel; a few lit
// pixels are a start, and other findings of the same question mark nothing.
TEST(EditorWindow_Start, TheListMarksEveryStartThatShowsTheAreaBlack)
{
    const char* file = "Config/foto.jpg";
    // Two findings say that the area is black, one that it is nearly black, one that the picture
    // is too large. The last belongs to question 7 although its words say domanda 6, to tell the
    // two sources apart.
    const std::vector<Finding> findings = {
        {Severity::Warning, FindingKind::BlackStart, 0, file, 0,
         "domanda 1: a 300 il contorno è vuoto: il giocatore vede l'area nera finché non abbassa l'aiuto a "
         "42"},
        {Severity::Warning, FindingKind::BlackStart, 1, file, 0,
         "domanda 2: a 300 il contorno ridotto nell'area accende solo 0 pixel: il giocatore vede un'area "
         "quasi nera"},
        {Severity::Warning, FindingKind::NearlyBlackStart, 2, file, 0,
         "domanda 3: a 300 il contorno ridotto nell'area accende solo 10 pixel: il giocatore vede un'area "
         "quasi "
         "nera"},
        {Severity::Warning, FindingKind::TooLarge, 3, file, 0,
         "domanda 4: immagine di 4000×3000, molto più grande dell'area di 353×220: ridotta, il contorno si "
         "assottiglia; dimensione consigliata 353×265"},
        // The question is the finding's, never read from its words.
        {Severity::Warning, FindingKind::BlackStart, 7, file, 0, "domanda 6: a 300 il contorno è vuoto"},
    };
    const std::map<int, QString> starts = BlackStarts(findings);
    // Questions 0, 1 and 7 have the kind BlackStart. The nearly black one and the large one are
    // left out although their words also speak of the area.
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_TRUE(starts.count(0));
    EXPECT_TRUE(starts.count(1));
    EXPECT_TRUE(starts.count(7));
    EXPECT_TRUE(starts.at(1).contains("accende solo 0 pixel"));
}

// The list marks the question that starts black, the preview says from where the outline
// shows, and the command puts an adjusted copy on the question, which undo takes back.
TEST(EditorWindow_Start, ABlackStartIsMarkedAndMoreOutlineMakesACopyThatUndoes)
{
    OpenWindow open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    // A dull picture that starts black and a bold one that does not, so the mark can be seen to
    // fall on the right question.
    const std::string dull = WritePicture(open.folder, "Cavallo grigio.png", DullPhoto({700, 500}));
    const std::string bold = WritePicture(open.folder, "forme.png", Bold({640, 480}));
    window.AddPictures(-1, {QString::fromStdString(dull), QString::fromStdString(bold)});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.Importing() && window.List()->model()->rowCount() == 2; }, 10000));
    QuestionList& questions = *window.Questions();
    // The mark comes from the checker's findings, which arrive after the import, hence the long
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions.StartsBlack(0); }, 30000));
    EXPECT_FALSE(questions.StartsBlack(1));
    EXPECT_TRUE(questions.data(questions.index(0), Qt::ToolTipRole).toString().contains("a 300"));
    // An invalid QVariant means that the view has no tooltip to show, which is different from an
    // empty text.
    EXPECT_FALSE(questions.data(questions.index(1), Qt::ToolTipRole).isValid());

    PreviewPanel& preview = *window.Preview();
    QAction& command = *window.MoreOutlineCommand();
    window.List()->setCurrentIndex(questions.index(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    EXPECT_TRUE(preview.Start()->StartsWell());
    // The command is offered only where it helps, so it is greyed on the picture that starts well.
    EXPECT_FALSE(command.isEnabled());

    window.List()->setCurrentIndex(questions.index(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    // Copied, not kept as a pointer, because the preview measures again once the picture has been
    // replaced.
    const StartMeasure before = *preview.Start();
    EXPECT_TRUE(before.StartsBlack());
    EXPECT_TRUE(preview.StartLabel()->text().contains(QStringLiteral("l'area è nera")))
        << preview.StartLabel()->text().toStdString();
    const QImage blackAt300 = preview.Area()->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_TRUE(command.isEnabled());
    EXPECT_FALSE(preview.BeforeBox()->isVisible());

    // The bytes of the original are kept to show that the adjustment goes into a new file and
    // leaves this one untouched.
    const std::string original = FileBytes(open.folder.Path("quiz/Config/cavallo-grigio.png"));
    command.trigger();
    // The adjusted copy is made in the background and the preview then studies it, so both have to
    // be finished before anything is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing() && preview.Ready(); }, 30000));
    // Reads the name anew on each call, since the copy and later the undo change it.
    const auto picture = [&window] { return window.Document().Current().questions[0].picture; };
    EXPECT_EQ(picture(), "cavallo-grigio-contrasto.jpg");
    EXPECT_EQ(FileBytes(open.folder.Path("quiz/Config/cavallo-grigio.png")), original);
    // More pixels lit at 300 than before is what the command promises, so the measure is compared
    // and not just the file's name.
    EXPECT_GT(preview.Start()->litAt300, before.litAt300);
    EXPECT_NE(preview.Area()->pixmap(Qt::ReturnByValue).toImage(), blackAt300);
    // Before and after, at the same help.
    ASSERT_TRUE(preview.BeforeBox()->isVisible());
    // Shows the picture as it was before the adjustment. It must be the very image stored above,
    // at the same slider level.
    preview.BeforeBox()->setChecked(true);
    EXPECT_EQ(preview.Area()->pixmap(Qt::ReturnByValue).toImage(), blackAt300);
    EXPECT_TRUE(preview.StartLabel()->text().contains(QStringLiteral("Prima della regolazione")));
    preview.BeforeBox()->setChecked(false);
    // The list's mark goes when the checker has seen the new picture, which takes another run.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !questions.StartsBlack(0) && !window.Checker().Busy(); }, 30000));

    // One step takes the copy off the question. The preview measures the original again, and what
    // belongs to the copy, the box for before and after, disappears.
    window.Document().UndoStack().undo();
    EXPECT_EQ(picture(), "cavallo-grigio.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    EXPECT_TRUE(preview.Start()->StartsBlack());
    EXPECT_FALSE(preview.BeforeBox()->isVisible());
    EXPECT_TRUE(command.isEnabled());
}

// The chooser lists the formats the import converts, and one chosen there becomes a
// picture the game reads.
TEST(EditorWindow_Pictures, TheDialogOffersAWebPPictureAndItComesInAsAJpeg)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    const std::string png = WritePicture(open.folder, "foto.png", Shapes(4));
    const std::string webp = open.folder.Path("Foto del mare.webp");
    // The WebP file is made by the program cwebp, which has to be installed where the tests run.
    // The paths are quoted because the name contains spaces.
    ASSERT_EQ(std::system(("cwebp -quiet -q 90 '" + png + "' -o '" + webp + "'").c_str()), 0);
    QStringList filters;
    bool chose = false;
    // Prepared before the key is pressed: the dialog is modal and keyClick returns only when it
    // has closed, so the answer has to come from a timer that runs inside the dialog's own loop.
    QTimer::singleShot(0, [&] {
        // A fatal assertion in this lambda leaves the lambda and not the test, so chose tells the
        // test afterwards whether the end was reached.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        dialog->selectFile(QString::fromStdString(webp));
        // QFileDialog keeps accept protected, so it is called by name through the meta-object.
        // DirectConnection runs it at once, before chose is set.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        chose = true;
    });
    Activate(window);
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(chose);
    // Has to hold before front() is called on the list below.
    ASSERT_FALSE(filters.isEmpty());
    for (const char* pattern : {"*.jpg", "*.png", "*.webp", "*.heic", "*.heif", "*.avif", "*.gif"})
        EXPECT_TRUE(filters.front().contains(pattern)) << pattern << " in " << filters.front().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
    // The picture replaces the one of the selected question and is converted on the way: spaces
    // become hyphens and the extension becomes that of the new format.
    EXPECT_EQ(window.Document().Current().questions[0].picture, "foto-del-mare.jpg");
    EXPECT_TRUE(fs::exists(open.folder.Path("quiz/Config/foto-del-mare.jpg")));

    // Dropped on the question, a HEIC picture does the same.
    const std::string heic = open.folder.Path("Conchiglia.heic");
    // heif-enc must be installed as well. Its output goes to /dev/null so that it does not mix
    // with that of the tests.
    ASSERT_EQ(std::system(("heif-enc -q 90 '" + png + "' -o '" + heic + "' >/dev/null").c_str()), 0);
    QListView& list = *window.List();
    // The centre of the row aims at the question itself, so its picture is replaced and no
    // question is added.
    DropFiles(list, {QString::fromStdString(heic)}, list.visualRect(list.model()->index(0, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
    // A JPEG, or a PNG for these few flat colours: either way a picture the game reads.
    const std::string name = window.Document().Current().questions[0].picture;
    EXPECT_TRUE(name == "conchiglia.jpg" || name == "conchiglia.png") << name;
    EXPECT_FALSE(ReadPicture(open.folder.Path("quiz/Config/" + name)).empty());
}

// The copy is made off the window's thread; a question given another picture meanwhile
// keeps it.
TEST(EditorWindow_Start, ACopyFinishedAfterTheQuestionChangedLeavesTheQuestionAlone)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 2);
    WritePicture(open.folder, "quiz/Config/grigio.png", DullPhoto({700, 500}));
    window.Document().SetPicture(0, "grigio.png");
    PreviewPanel& preview = *window.Preview();
    // The command becomes available once the preview has measured the new picture and found that
    // it starts badly.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preview.Ready() && window.MoreOutlineCommand()->isEnabled(); }, 10000));
    window.MoreOutlineCommand()->trigger();
    // Set right after the command, with no events handled in between, so the question has already
    // changed by the time the window hears of the finished copy.
    window.Document().SetPicture(0, "q1.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 30000));
    EXPECT_EQ(window.Document().Current().questions[0].picture, "q1.png");
    // One undo leads from q1.png back to grigio.png. A step left by the abandoned copy would show
    // here as something else.
    window.Document().UndoStack().undo();
    EXPECT_EQ(window.Document().Current().questions[0].picture, "grigio.png");
}

namespace
{
// Every action in the menus, submenus included, with the menu's path for the messages.
void MenuActions(const QList<QAction*>& actions, std::vector<QAction*>& found)
{
    // An entry that opens a submenu is replaced by what the submenu holds, and separators are
    // dropped, so only commands a user can choose are collected.
    for (QAction* action : actions) {
        if (action->menu())
            MenuActions(action->menu()->actions(), found);
        else if (!action->isSeparator())
            found.push_back(action);
    }
}

// Closes whatever modal dialog a command opens, as Escape would.
struct DialogCloser
{
    DialogCloser()
    {
        // Looks for a dialog every 20 milliseconds. A modal dialog runs an event loop of its own
        // in which the timer goes on firing, so it is closed although the code that opened it is
        // still waiting.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        timer.start();
    }
    // A member, so the closing stops when the object goes out of scope.
    QTimer timer;
};
} // namespace

// The menus show a key beside each command; pressed, each does what its command does, and
// none is registered twice (two registrations of one key make both do nothing).
TEST(EditorWindow_Keys, EveryKeyInTheMenusIsRegisteredOnceAndWorks)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 3);
    // A game that ends at once with success, so that F5 has something to start.
    const std::string game = open.folder.WriteText("gioco", "#!/bin/sh\nexit 0\n");
    ::chmod(game.c_str(), 0755);
    window.SetGameProgram(QString::fromStdString(game));

    // The commands with the keys expected of them, one line for each key. Redo has two keys and
    // therefore two lines.
    const struct
    {
        const char* command;
        const char* keys;
    } expected[] = {
        {"&Nuovo quiz…", "Ctrl+N"},
        {"&Apri…", "Ctrl+O"},
        {"&Salva", "Ctrl+S"},
        {"Salva &come…", "Ctrl+Shift+S"},
        {"Esporta come &file…", "Ctrl+E"},
        {"&Gioca", "F5"},
        {"&Esci", "Ctrl+Q"},
        {"Annulla", "Ctrl+Z"},
        {"Ripeti", "Ctrl+Shift+Z"},
        {"Ripeti", "Ctrl+Y"},
        {"&Immagine della domanda…", "Ctrl+I"},
        {"Nuove domande da &immagini…", "Ctrl+Shift+I"},
        {"&Nuova domanda", "Ctrl+Return"},
        {"&Elimina domanda", "Ctrl+Del"},
        {"Domanda &precedente", "Ctrl+PgUp"},
        {"Domanda &successiva", "Ctrl+PgDown"},
        {"Segna esatta la risposta &1", "Ctrl+1"},
        {"Segna esatta la risposta &2", "Ctrl+2"},
        {"Segna esatta la risposta &3", "Ctrl+3"},
        {"Sposta la domanda in &su", "Alt+Up"},
        {"Sposta la domanda in &giù", "Alt+Down"},
    };
    std::vector<QAction*> menus;
    MenuActions(window.menuBar()->actions(), menus);
    std::map<QString, QAction*> byKeys;
    // Looks through the window's actions wherever they belong, not just in the menus, because a
    // key registered a second time elsewhere would also make both fail.
    for (QAction* action : window.findChildren<QAction*>())
        for (const QKeySequence& keys : action->shortcuts()) {
            const QString text = keys.toString(QKeySequence::PortableText);
            EXPECT_EQ(byKeys.count(text), 0u) << text.toStdString() << " twice";
            byKeys[text] = action;
        }
    // Counts keys and not commands, to match the table: a key added to a menu without a line in
    // the table makes the numbers differ.
    std::size_t keysInMenus = 0;
    for (QAction* action : menus)
        keysInMenus += std::size_t(action->shortcuts().size());
    EXPECT_EQ(keysInMenus, std::size(expected));

    QUndoStack& stack = window.Document().UndoStack();
    // Lives as long as the loop, since several of the commands open a dialog or a question that
    // would otherwise block the key press.
    DialogCloser closer;
    for (const auto& c : expected) {
        SCOPED_TRACE(std::string(c.command) + " " + c.keys);
        const QKeySequence keys(QString::fromUtf8(c.keys), QKeySequence::PortableText);
        // Checked before the map is read with square brackets, which would add an empty entry for
        // a key that is missing. The key is turned to text the same way as when the map was
        // filled.
        ASSERT_EQ(byKeys.count(keys.toString(QKeySequence::PortableText)), 1u);
        QAction* action = byKeys[keys.toString(QKeySequence::PortableText)];
        EXPECT_TRUE(std::find(menus.begin(), menus.end(), action) != menus.end());
        // The menu's own text: a label that names the step, as undo's does, starts with it.
        EXPECT_TRUE(action->text().startsWith(QString::fromUtf8(c.command).remove('&')) ||
                    action->text().startsWith(QString::fromUtf8(c.command)))
            << action->text().toStdString();
        // Something to undo and to redo, unsaved, on a question in the middle.
        const auto nextRight = [&window] {
            window.Document().SetRight(0, (window.Document().Current().questions[0].right + 1) % 3);
        };
        // Two changes and one undo leave one step to take back and one to give again, so undo and
        // redo are both enabled. The index goes round from 2 to 0, so each change is a real one.
        nextRight();
        nextRight();
        stack.undo();
        // Row 1 has a neighbour on each side, so going to the previous or next question and moving
        // this one up or down are all possible.
        window.List()->setCurrentIndex(window.List()->model()->index(1, 0));
        Activate(window);
        window.List()->setFocus();
        ASSERT_TRUE(action->isEnabled());
        int triggered = 0;
        // Counts how often the action fires. The connection is taken off again below because the
        // counter belongs to this turn of the loop.
        const QMetaObject::Connection counting =
            QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
        // Sent to the native window and not to a widget, so the key takes the way through Qt's
        // shortcuts, where a key registered twice fires nothing.
        QTest::keySequence(window.windowHandle(), keys);
        QApplication::processEvents();
        QObject::disconnect(counting);
        EXPECT_EQ(triggered, 1);
        // Holds for Ctrl+Q as well: with unsaved changes the window asks before closing, and the
        // Escape sent by the closer keeps it open.
        EXPECT_TRUE(window.isVisible());
    }
}

// A command with nothing to act on is greyed: without a quiz, and, for those that act on a
// question, without a question.
TEST(EditorWindow_Keys, CommandsThatNeedAQuizOrAQuestionAreGreyedWithout)
{
    OpenWindow open;
    MainWindow& window = open.window;
    std::vector<QAction*> menus;
    MenuActions(window.menuBar()->actions(), menus);
    // Finds a command by its full text, ampersand included. A text that is not there is recorded
    // as a failure by name, and the null result is caught by the caller's assertion.
    const auto command = [&menus](const char* text) -> QAction* {
        for (QAction* action : menus)
            if (action->text() == QString::fromUtf8(text))
                return action;
        ADD_FAILURE() << text << " not in the menus";
        return nullptr;
    };
    // The second value tells whether a quiz is enough or a question is needed as well, which gives
    // the expected state for each stage below.
    const struct
    {
        const char* command;
        bool needsAQuestion;
    } cases[] = {
        {"&Salva", false},
        {"Salva &come…", false},
        {"&Gioca", false},
        {"&Nuova domanda", false},
        {"Nuove domande da &immagini…", false},
        {"&Immagine della domanda…", true},
        {"&Elimina domanda", true},
        {"Domanda &successiva", true},
        {"Segna esatta la risposta &1", true},
    };
    const auto expect = [&](bool quiz, bool question) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            QAction* action = command(c.command);
            ASSERT_TRUE(action);
            // Without a quiz the commands are disabled; with one, those that need a question still
            // wait for it. For &Elimina domanda in an empty quiz this gives true && (false ||
            // false), so disabled.
            EXPECT_EQ(action->isEnabled(), quiz && (question || !c.needsAQuestion));
        }
    };
    {
        SCOPED_TRACE("no quiz");
        expect(false, false);
    }
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    {
        SCOPED_TRACE("a quiz without questions");
        expect(true, false);
    }
    Activate(window);
    // An empty question is enough to enable the commands. The one for the next question is enabled
    // too, although there is no other to go to.
    QTest::keyClick(&window, Qt::Key_Return, Qt::ControlModifier);
    {
        SCOPED_TRACE("a question");
        expect(true, true);
    }
    // Removing the single question leads back to the stage before, which shows that the commands
    // are also disabled again and not just enabled.
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier);
    {
        SCOPED_TRACE("the question removed");
        expect(true, false);
    }
}

// A catalogue whose lines the game does not read as written is told as it opens, line by
// line with what the editor will write; the window shows that, and a save writes it.
TEST(EditorWindow_Files, ADamagedCatalogueIsToldOnOpeningAndSavedAsItIsShown)
{
    // Longer than the 49 characters the game reads of a line; long49 is what remains of it.
    const std::string long87(87, 'x');
    const std::string long49(49, 'x');
    const struct
    {
        const char* name;
        // A std::string, because two of the cases contain a NUL byte, at which a plain C string
        // would end.
        std::string catalogue;
        std::vector<std::string> told; // empty: nothing is told
        std::array<std::string, 3> shown;
        // The index of the right answer as shown. In the second case the line of 87 appears as an
        // answer and as the right one; both are cut to the same 49 characters, so they match and
        // the index is 0.
        int right;
        // Empty means that the save must leave the catalogue as it was.
        std::string saved;
    } cases[] = {
        {"a line of 87",
         "a.png\r\n" + long87 + "\r\nDue\r\nTre\r\nDue\r\n",
         {"riga 2: 87 caratteri, più dei 49 che il gioco legge: l'editor scrive i primi 49, «" + long49 + "»"},
         {long49, "Due", "Tre"},
         1,
         "a.png\r\n" + long49 + "\r\nDue\r\nTre\r\nDue\r\n"},
        {"a NUL byte, and a long correct line that matches once cut",
         "a.png\r\n" + long87 + "\r\nDu" + std::string(1, '\0') + "e\r\nTre\r\n" + long87 + "\r\n",
         {"riga 2: 87 caratteri", "riga 3: un byte NUL, dopo il quale il gioco non legge nulla della riga: "
                                  "l'editor scrive «Du»",
          "riga 5: 87 caratteri"},
         {long49, "Du", "Tre"},
         0,
         "a.png\r\n" + long49 + "\r\nDu\r\nTre\r\n" + long49 + "\r\n"},
        {"a NUL at the start", "a.png\r\nUno\r\n" + std::string(1, '\0') + "Due\r\nTre\r\nUno\r\n",
         {"riga 3: un byte NUL, dopo il quale il gioco non legge nulla della riga: l'editor scrive una riga "
          "vuota"},
         {"Uno", "", "Tre"},
         0,
         "a.png\r\nUno\r\n\r\nTre\r\nUno\r\n"},
        {"a sound catalogue", "a.png\r\nUno\r\nDue\r\nTre\r\nUno\r\n", {}, {"Uno", "Due", "Tre"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow open;
        MainWindow& window = open.window;
        const std::string catalogue = open.folder.WriteText("quiz/Config/Config.txt", c.catalogue);
        // The picture the catalogue names is there, so no finding about a missing file comes among
        // the expected ones.
        WritePicture(open.folder, "quiz/Config/a.png", Shapes(1));
        // A file no question uses: advice, which comes after the errors.
        WritePicture(open.folder, "quiz/Config/vecchia.png", Shapes(2));
        QString told;
        bool asked = false;
        // Prepared for the sound catalogue too: asked stays false when no box appears, and that is
        // what is checked.
        WhenMessageBoxShows([&](QMessageBox* box) {
            asked = true;
            told = box->text() + "\n" + box->informativeText();
            box->button(QMessageBox::Ok)->click();
        });
        ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path("quiz"))));
        EXPECT_EQ(asked, !c.told.empty());
        for (const std::string& line : c.told)
            EXPECT_TRUE(told.contains(QString::fromStdString(line))) << told.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window.Panel()->Answer(i)->text().toStdString(), c.shown[std::size_t(i)]) << i;
        EXPECT_TRUE(window.Panel()->Right(c.right)->isChecked());
        // A damaged catalogue counts as changed from the moment it opens, because what is shown
        // differs from the file. That also lets the save below write the corrected lines.
        EXPECT_EQ(window.isWindowModified(), !c.told.empty());
        // The panel puts them first, as errors, before any advice.
        QListWidget& findings = *window.FindingsList();
        if (!c.told.empty()) {
            // Has to hold before the entries are reached by index in the loop.
            ASSERT_GE(findings.count(), int(c.told.size()));
            // The line number is taken from the expected text: in "riga 2: …" the character at
            // index 5 is the 2. The entry must then start with errore: Config/Config.txt:2: and
            // stand in the same order as in the table.
            for (std::size_t i = 0; i < c.told.size(); ++i)
                EXPECT_TRUE(findings.item(int(i))->text().startsWith(
                    QString::fromStdString("errore: Config/Config.txt:" + c.told[i].substr(5, 1) + ": ")))
                    << findings.item(int(i))->text().toStdString();
        }
        Activate(window);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(FileBytes(catalogue), c.saved.empty() ? c.catalogue : c.saved);
        EXPECT_FALSE(window.isWindowModified());
        // Once the file holds what the window shows there is no damage left to tell, and the
        // entries go without waiting for a new check.
        EXPECT_FALSE(ListsFinding(findings, QStringLiteral("l'editor scrive")));
    }
}

namespace
{
// A grey ground with a few small bright marks: a little outline at 300, a few lit pixels.
cv::Mat FewMarks(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(60, 60, 60));
    // Marks of three by three pixels at 100, 220, 340 and 460 across, 200 down. The case cut to
    // 300 by 220 therefore keeps the first two.
    for (int i = 0; i < 4; ++i)
        cv::rectangle(picture, cv::Rect(100 + 120 * i, 200, 3, 3), cv::Scalar(250, 250, 250), -1);
    return picture;
}

// Reads the number that follows a given text: from "accende solo 10 pixel" with "accende solo " it
// gives 10. Text that is not found gives -2, which cannot be taken for a level or a count of
// pixels.
int NumberAfter(const QString& text, const QString& before)
{
    const int at = text.indexOf(before);
    if (at < 0)
        return -2;
    // Goes over the digits as far as they reach; if none follow, the piece is empty and toInt
    // gives 0.
    int end = at + before.size();
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.mid(at + before.size(), end - at - before.size()).toInt();
}
} // namespace

// The preview, the list's marks and the checker's findings give one start for a picture:
// the same first level and the same lit pixels, as the player's area shows them.
TEST(EditorWindow_Start, ThePreviewAndTheFindingsGiveOneStart)
{
    // Covers starts that are black and starts with a few pixels, from pictures larger and smaller
    // than one another. The cut picture is cloned so that it has its own data and not a view into
    // the larger one.
    const struct
    {
        const char* name;
        cv::Mat picture;
        const char* said;
    } cases[] = {
        {"a dull photo", DullPhoto({700, 500}), "il giocatore vede l'area nera "},
        {"a few marks", FewMarks({700, 500}), "accende solo "},
        // Averaged into the area, its soft edges light nothing that the picture's own show.
        {"a dull camera photo", DullPhoto({2800, 2000}), "il giocatore vede l'area nera "},
        {"a few marks, small", FewMarks({600, 300})(cv::Rect(0, 0, 300, 220)).clone(), "accende solo "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow open;
        MainWindow& window = open.window;
        OpenQuiz(open, 1);
        WritePicture(open.folder, "quiz/Config/segni.png", c.picture);
        window.Document().SetPicture(0, "segni.png");
        PreviewPanel& preview = *window.Preview();
        QListWidget& findings = *window.FindingsList();
        QString said;
        // The preview and the checker work separately, so both are waited for: the entry with the
        // expected words and the measure behind the preview.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < findings.count(); ++i)
                    if (findings.item(i)->text().contains(QString::fromUtf8(c.said)))
                        said = findings.item(i)->text();
                return preview.Ready() && !said.isEmpty();
            },
            30000));
        const StartMeasure start = *preview.Start();
        // Three outcomes, checked from the darkest on: no outline at any level, none at 300 but
        // some further down, and some pixels already at 300. In each one the finding and the label
        // are held against the same measure.
        if (start.firstShownAt < 0) {
            EXPECT_TRUE(said.contains(QStringLiteral("a ogni livello d'aiuto"))) << said.toStdString();
            EXPECT_TRUE(preview.StartLabel()->text().contains(QStringLiteral("Nessun contorno")));
        } else if (start.StartsBlack()) {
            EXPECT_EQ(NumberAfter(said, QStringLiteral("finché non abbassa l'aiuto a ")), start.firstShownAt)
                << said.toStdString();
            EXPECT_TRUE(preview.StartLabel()->text().contains(
                QStringLiteral("Primo contorno a %1:").arg(start.firstShownAt)));
        } else {
            EXPECT_GT(start.litAt300, 0);
            // The number in the finding must be the one the preview measured, not merely one in
            // the same range.
            EXPECT_EQ(NumberAfter(said, QString::fromUtf8(c.said)), start.litAt300) << said.toStdString();
            EXPECT_TRUE(preview.StartLabel()->text().contains(QStringLiteral("(%1 pixel)").arg(start.litAt300)));
        }
    }
}

// Until the checker has seen the quiz as it stands, the panel gives no all-clear: the
// editor's own findings are none here, the checker's come a moment later. Another quiz
// opened starts without the findings of the one before.
TEST(EditorWindow_Findings, NoAllClearBeforeTheCheckHasRun)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // An empty catalogue is a quiz without questions, a second quiz to change to.
    open.folder.WriteText("altro/Config/Config.txt", "");
    QListWidget& findings = *window.FindingsList();
    const auto says = [&findings](const QString& text) { return ListsFinding(findings, text); };
    // The first quiz comes twice, so that its earlier findings could be seen if they were kept
    // when it is opened again.
    for (const char* quiz : {"quiz", "altro", "quiz"}) {
        SCOPED_TRACE(quiz);
        ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path(quiz))));
        // Read straight after opening, before events are handled, so the checker's result cannot
        // be there yet. The single entry must say that the check is running.
        EXPECT_FALSE(says(QStringLiteral("Nessun problema")));
        EXPECT_TRUE(says(QStringLiteral("Controllo del quiz in corso")));
        EXPECT_EQ(findings.count(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !says(QStringLiteral("in corso")); }, 30000));
        // Ten questions of five lines make 50. Both quizzes have fewer, so the finished check has
        // something to say about each of them.
        EXPECT_TRUE(says(QStringLiteral("meno delle 50 di dieci domande")));
        EXPECT_FALSE(says(QStringLiteral("Nessun problema")));
    }
}

// A picture the editor put in and no question uses any more: the panel says the save takes
// it out, and after the save speaks of it no more, the checker's findings included.
TEST(EditorWindow_Findings, ThePanelFollowsASave)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    QListView& list = *window.List();
    // Two pictures dropped on the same question, one after the other: the second replaces the
    // first, which stays in the folder unused. Each import has to end before the next begins.
    for (const char* name : {"prima.png", "seconda.png"}) {
        const std::string photo = WritePicture(open.folder, name, Shapes(name[0]));
        DropFiles(list, {QString::fromStdString(photo)}, list.visualRect(list.model()->index(0, 0)).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
    }
    EXPECT_EQ(window.Document().Current().questions[0].picture, "seconda.png");
    QListWidget& findings = *window.FindingsList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Checker().Busy() && !ListsFinding(findings, "in corso"); },
                                30000));
    // Two unused files are treated differently. The editor put prima.png in itself and takes it
    // out at the save; q0.png was there before, so it is reported and kept.
    EXPECT_TRUE(ListsFinding(findings, QStringLiteral("Config/prima.png: nessuna domanda usa più questa "
                                                      "immagine, che l'editor aveva messo nel quiz: il "
                                                      "salvataggio la toglie dalla cartella")));
    EXPECT_TRUE(ListsFinding(findings, QStringLiteral("Config/q0.png: nessuna domanda usa questo file: "
                                                      "l'editor non lo cancella")));
    Activate(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(fs::exists(open.folder.Path("quiz/Config/prima.png")));
    // Checked right after the save, so the entry has to go with the file and not only at the next
    // check.
    EXPECT_FALSE(ListsFinding(findings, QStringLiteral("prima.png")));
    // The author's own file is still unused after the save, so its entry has to remain.
    EXPECT_TRUE(ListsFinding(findings, QStringLiteral("Config/q0.png")));
}

namespace
{
// Types a name into the folder dialog that opens next and presses Return, as an author does;
// tells what the dialog said of itself.
struct FolderAnswer
{
    FolderAnswer(const QString& name)
    {
        // The object is captured by address and must stay alive until the dialog has been
        // answered, so tests declare it before they press the key. The name is copied, as the
        // reference may end earlier.
        QTimer::singleShot(0, [this, name] {
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            // Title, label, folder and proposed name are read before anything is typed, since the
            // text below overwrites the proposal and Return closes the dialog.
            title = dialog->windowTitle();
            label = dialog->labelText(QFileDialog::FileName);
            shown = dialog->directory().absolutePath();
            // The name of the field inside Qt's own file dialog, which offers no function to reach
            // it.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            proposed = edit->text();
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
            // Set last, so it is true only if each step before it succeeded; the assertions above
            // leave just this lambda.
            answered = true;
        });
    }
    bool answered = false;
    QString title;
    QString label;
    QString shown;
    QString proposed;
};
} // namespace

// A new quiz goes in a folder typed that is not there yet, or in one that is there; the
// dialog speaks of folders.
TEST(EditorWindow_Files, ANewQuizGoesInAFolderTypedWhetherItIsThereOrNot)
{
    // The working directory belongs to the whole process, so it is kept here and set back after
    // each case, before the temporary folder is gone.
    const QString before = QDir::currentPath();
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there);
        OpenWindow open;
        MainWindow& window = open.window;
        const std::string quiz = open.folder.Path(there ? "vuota" : "nuovo quiz");
        if (there)
            fs::create_directory(quiz);
        // Only the folder's last name is typed below, so the working directory is set to where
        // that name is meant to be found.
        QDir::setCurrent(QString::fromStdString(open.folder.Path("")));
        FolderAnswer answer(QString::fromStdString(fs::path(quiz).filename().string()));
        Activate(window);
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.title, QStringLiteral("Cartella del nuovo quiz"));
        EXPECT_EQ(answer.label, QStringLiteral("Nome della cartella:"));
        EXPECT_TRUE(window.Document().IsOpen());
        // This file comes with a new quiz, so finding it shows that the folder was filled and not
        // merely chosen.
        EXPECT_TRUE(fs::exists(quiz + "/Config/intro.jpeg"));
        QDir::setCurrent(before);
    }
}

// Salva come proposes a copy beside the quiz, in a folder the author can write, and the
// name typed becomes the copy's folder.
TEST(EditorWindow_Files, SaveAsAsksForAFolderBesideTheQuiz)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // Has to exist before the key is pressed, because the dialog keeps the key press waiting until
    // it is answered.
    FolderAnswer answer(QStringLiteral("copia nuova"));
    Activate(window);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(answer.label, QStringLiteral("Nome della cartella:"));
    // The dialog starts in the folder that contains the quiz and not in the quiz itself, so a copy
    // does not end up inside its original.
    EXPECT_EQ(answer.shown.toStdString(), fs::path(open.folder.Path("quiz")).parent_path().string());
    EXPECT_EQ(answer.proposed, QStringLiteral("quiz-copia"));
    // Nothing was edited, so the copy's catalogue has to equal the original's to the byte.
    EXPECT_EQ(FileBytes(open.folder.Path("copia nuova/Config/Config.txt")), FileBytes(open.folder.Path("quiz/Config/Config.txt")));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("copia nuova[*]")));
}

// Root writes anywhere: ctest runs this suite again as an unprivileged user.
TEST(EditorWindow_ReadOnly, SaveAsProposesAWritableFolderAndNamesTheCauseOfAFailure)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    const std::string locked = open.folder.Path("chiusa");
    fs::create_directory(locked);
    // The quiz is moved into the folder while that can still be written, and opened from there;
    // the permission is taken away only afterwards.
    fs::rename(open.folder.Path("quiz"), locked + "/quiz");
    ASSERT_TRUE(window.Open(QString::fromStdString(locked + "/quiz")));
    ::chmod(locked.c_str(), 0555);
    // The function that finds the place is asked directly, without the dialog. Beside the quiz
    // nothing can be written now, so it must choose another folder, but still with the name made
    // from the quiz's.
    const QFileInfo proposed(SaveAsPlace(window.Document().Folder()));
    EXPECT_NE(proposed.absolutePath().toStdString(), locked);
    EXPECT_TRUE(QFileInfo(proposed.absolutePath()).isWritable()) << proposed.absolutePath().toStdString();
    EXPECT_EQ(proposed.fileName(), QStringLiteral("quiz-copia"));

    QString told;
    WhenMessageBoxShows([&](QMessageBox* box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(window.SaveAs(QString::fromStdString(locked + "/copia")));
    EXPECT_TRUE(told.contains(QStringLiteral("permesso negato"))) << told.toStdString();
    // The copy's folder does not exist because it could not be made. The message must name that
    // cause, the denied permission, and not the missing folder.
    EXPECT_FALSE(told.contains(QStringLiteral("non esiste"))) << told.toStdString();
    ::chmod(locked.c_str(), 0755);
}

// A paste keeps what the catalogue holds as written and leaves out the rest, saying what;
// what it says goes once the field is edited again.
TEST(EditorWindow_Answers, APasteKeepsWhatTheCatalogueHoldsAndTellsWhatItLeftOut)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    // The texts differ in what the catalogue can hold. In "✓ α, ✓ α" two characters are refused
    // twice each but named once, and the comma and the three spaces remain. The euro sign belongs
    // to Windows-1252, so the last text stays whole.
    const struct
    {
        const char* name;
        QString pasted;
        QString kept;
        QString told; // empty: nothing is told
    } cases[] = {
        {"a Greek letter", QStringLiteral("Città Ωmega"), QStringLiteral("Città mega"),
         QStringLiteral("«Ω» non esiste in Windows-1252, la codifica del catalogo: l'editor lo lascia fuori")},
        {"two characters twice", QStringLiteral("✓ α, ✓ α"), QStringLiteral(" ,  "),
         QStringLiteral("«✓», «α» non esistono in Windows-1252")},
        {"two lines", QStringLiteral("Monte\nBianco"), QStringLiteral("Monte Bianco"),
         QStringLiteral("l'editor mette uno spazio al posto degli a capo")},
        {"Windows-1252 only", QStringLiteral("Caffè € 2"), QStringLiteral("Caffè € 2"), QString()},
    };
    QLineEdit& field = *window.Panel()->Answer(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty field, so the text found afterwards is the paste alone.
        field.clear();
        QApplication::clipboard()->setText(c.pasted);
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), c.kept);
        // The document keeps the answer in the catalogue's encoding, so the expected text is
        // converted before it is compared.
        EXPECT_EQ(window.Document().Current().questions[0].answers[2], ToCatalogue(c.kept));
        if (c.told.isEmpty())
            EXPECT_EQ(window.Panel()->Refusal()->text(), QString());
        else
            EXPECT_TRUE(window.Panel()->Refusal()->text().contains(c.told))
                << window.Panel()->Refusal()->text().toStdString();
        // Any edit takes the message away. The case without a message passes here too, since its
        // text is empty already.
        QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_EQ(window.Panel()->Refusal()->text(), QString());
    }
}

namespace
{
// A cut-out: a coloured shape on a ground that is transparent, with colours stored under
// the transparency that the game would draw (black here), and a half-transparent band.
cv::Mat CutOut(int depth)
{
    // Across the width: transparent to 99, half-transparent red from 100 to 119, transparent again
    // to 159, then opaque green. The pixels checked later lie at columns 20, 110 and 240, one in
    // each kind.
    cv::Mat picture(240, 320, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    cv::rectangle(picture, cv::Rect(160, 0, 160, 240), cv::Scalar(30, 160, 60, 255), -1);
    cv::rectangle(picture, cv::Rect(100, 0, 20, 240), cv::Scalar(0, 0, 255, 128), -1);
    // 257 takes the range of 8 bits exactly onto that of 16: 255 becomes 65535, and the alpha of
    // 128 becomes 32896, the same share as before.
    if (depth == CV_16U)
        picture.convertTo(picture, CV_16UC4, 257);
    return picture;
}
} // namespace

// A transparent picture goes in laid on the colour the author chose, white until she
// chooses, as she sees it on her page; the thumbnail and the game show the same, and the
// original stays as it was. One with an alpha that hides nothing goes in as it is.
TEST(EditorWindow_Pictures, ATransparentPictureIsLaidOnTheChosenColour)
{
    const struct
    {
        const char* name;
        cv::Mat picture;
        // Empty leaves the window's colour untouched, so that case also checks what is used before
        // the author has chosen.
        std::optional<QColor> chosen;
        // In OpenCV's order, the reverse of QColor's: the orange 255, 128, 0 is written 0, 128,
        // 255 here.
        cv::Vec3b ground; // blue, green, red
        const char* copy;
    } cases[] = {
        {"white until one is chosen", CutOut(CV_8U), std::nullopt, {255, 255, 255}, "ritaglio.png"},
        {"a chosen colour", CutOut(CV_8U), QColor(255, 128, 0), {0, 128, 255}, "ritaglio.png"},
        {"16 bits", CutOut(CV_16U), QColor(0, 0, 80), {80, 0, 0}, "ritaglio.png"},
        {"opaque",
         cv::Mat(240, 320, CV_8UC4, cv::Scalar(30, 160, 60, 255)),
         std::nullopt,
         {30, 160, 60},
         "ritaglio.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow open;
        MainWindow& window = open.window;
        ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
        if (c.chosen)
            window.SetTransparentBackground(*c.chosen);
        const std::string source = open.folder.Path("Ritaglio.png");
        // Written directly with OpenCV, which keeps the fourth channel and the 16 bits of the
        // picture it is given.
        ASSERT_TRUE(cv::imwrite(source, c.picture));
        const std::string original = FileBytes(source);
        window.AddPictures(-1, {QString::fromStdString(source)});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !window.Importing() && window.List()->model()->rowCount() == 1; }, 10000));
        EXPECT_EQ(window.Document().Current().questions[0].picture, c.copy);
        const std::string copy = open.folder.Path("quiz/Config/") + c.copy;
        EXPECT_EQ(FileBytes(source), original);
        // As the game reads it, and as the list's thumbnail shows it.
        const cv::Mat game = ReadPicture(copy);
        ASSERT_EQ(game.size(), c.picture.size());
        // at takes the row before the column: row 120, column 20 lies on the transparent ground
        // and must show the chosen colour, not the black stored under it.
        EXPECT_EQ(game.at<cv::Vec3b>(120, 20), c.ground);
        // Column 240 is inside the opaque shape, whose colour must come through unchanged, also
        // from 16 bits.
        EXPECT_EQ(game.at<cv::Vec3b>(120, 240), cv::Vec3b(30, 160, 60));
        const QImage thumbnail =
            ThumbnailOf(QString::fromStdString(copy), Thumbnails::kWidth, Thumbnails::kHeight);
        ASSERT_FALSE(thumbnail.isNull());
        // Two pixels from the left edge at half the height, which is ground in the cut-outs; the
        // colour is then put in OpenCV's order for the comparison.
        const QColor corner = thumbnail.pixelColor(2, thumbnail.height() / 2);
        EXPECT_EQ(
            cv::Vec3b(std::uint8_t(corner.blue()), std::uint8_t(corner.green()), std::uint8_t(corner.red())),
            c.ground);
        if (std::string(c.name) == "opaque") {
            // An alpha that hides nothing gives no reason to rewrite the file, so the copy is the
            // original to the byte.
            EXPECT_EQ(FileBytes(copy), original);
        } else {
            // Half way between the red and the ground.
            const cv::Vec3b half = game.at<cv::Vec3b>(120, 110);
            // An alpha of 128 out of 255 is slightly more than half, and rounding adds to it, so
            // two steps are allowed. On the ground 80, 0, 0 red should be near 127 and blue near
            // 40.
            EXPECT_NEAR(half[2], (255 + c.ground[2]) / 2, 2);
            EXPECT_NEAR(half[0], c.ground[0] / 2, 2);
        }
    }
}

namespace
{
// Answers the shape dialog that opens next as the author does, and tells what it showed.
struct ShapeAnswer
{
    explicit ShapeAnswer(std::function<void(ShapeDialog&)> answer)
    {
        // The captured object must outlive the timer, so the test keeps it in scope until the
        // import is over.
        QTimer::singleShot(0, [this, answer] {
            // A dialog that does not come is no failure here, since one of the cases expects none:
            // shown stays false and the test judges it.
            if (!QTest::qWaitFor([] { return qobject_cast<ShapeDialog*>(QApplication::activeModalWidget()); },
                                 5000))
                return;
            auto* dialog = qobject_cast<ShapeDialog*>(QApplication::activeModalWidget());
            shown = true;
            // Taken before the answer is given, so it is what the author sees first, whatever the
            // answer changes in the dialog.
            preview = dialog->Preview()->pixmap(Qt::ReturnByValue).toImage();
            answer(*dialog);
            // An answer that leaves the dialog open would keep the import waiting for good, so it
            // is closed here.
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    bool shown = false;
    QImage preview;
};

cv::Mat AsMat(const QImage& image)
{
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    // The matrix only borrows the image's memory, with the length of its rows passed along because
    // they may be padded. The clone makes a copy that stays valid when the image is gone.
    return cv::Mat(bgr.height(), bgr.width(), CV_8UC3, const_cast<uchar*>(bgr.constBits()),
                   bgr.bytesPerLine())
        .clone();
}
} // namespace

// A picture of another shape than the area's is offered a copy with the area's shape,
// which Return takes: the preview shows it as the children will see it, the copy goes on
// the question, the original stays; a crop moved, or the picture kept as it is, likewise.
TEST(EditorWindow_Shape, APictureOfAnotherShapeIsOfferedACopyShapedToTheArea)
{
    const struct
    {
        const char* name;
        // An empty size stands for twice the area in each direction, which has the area's shape on
        // whatever desktop the test runs.
        cv::Size size;
        std::function<void(ShapeDialog&)> answer;
        bool offered;
        std::string copy;
        // The shaping expected in the file, or nothing when the picture goes in as it is.
        std::optional<ShapeChoice> made;
    } cases[] = {
        {"a portrait, Return",
         {300, 500},
         [](ShapeDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
         true,
         "ritratto-bande.png",
         ShapeChoice{Shaping::Bands, 0.5}},
        {"a portrait cut at its top",
         {300, 500},
         [](ShapeDialog& d) {
             // At 0 the crop starts at the top of the portrait. Moving the slider is also what
             // changes the choice from bands to a crop, as the name of the copy shows.
             d.PlaceSlider()->setValue(0);
             QTest::keyClick(&d, Qt::Key_Return);
         },
         true,
         "ritratto-ritaglio.png",
         ShapeChoice{Shaping::Crop, 0.0}},
        {"a portrait kept as it is",
         {300, 500},
         [](ShapeDialog& d) {
             // The button only chooses; Return then takes the choice as it does in the other
             // cases.
             d.AsItIsButton()->click();
             QTest::keyClick(&d, Qt::Key_Return);
         },
         true,
         "ritratto.png",
         std::nullopt},
        {"the area's shape", {0, 0}, [](ShapeDialog&) {}, false, "ritratto.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow open;
        MainWindow& window = open.window;
        ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
        // Undoes the answer that OpenWindow gives beforehand, so that the dialog really opens.
        window.AnswerShapeOffers(MainWindow::ShapeAnswer::Ask);
        const cv::Size area = window.Preview()->AreaSize();
        const cv::Mat picture = Bold(c.size.empty() ? cv::Size(area.width * 2, area.height * 2) : c.size);
        const std::string source = WritePicture(open.folder, "Ritratto.png", picture);
        const std::string original = FileBytes(source);
        ShapeAnswer answer(c.answer);
        window.AddPictures(-1, {QString::fromStdString(source)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 10000));
        EXPECT_EQ(answer.shown, c.offered);
        if (!c.offered) {
            // The timer in answer may not have fired yet and refers to that object. Handling
            // events here lets it run and give up while the object still exists.
            QTest::qWait(50);
            continue;
        }
        ASSERT_EQ(window.List()->model()->rowCount(), 1);
        EXPECT_EQ(window.Document().Current().questions[0].picture, c.copy);
        EXPECT_EQ(FileBytes(source), original);
        // What the game shows of the copy is what the dialog showed first, and the copy's
        // centre is the original scaled evenly.
        const cv::Mat copy = ReadPicture(open.folder.Path("quiz/Config/" + c.copy));
        ASSERT_FALSE(copy.empty());
        if (c.made) {
            const cv::Mat expected = ShapeToArea(picture, area, *c.made);
            ASSERT_EQ(copy.size(), expected.size());
            // The largest difference of any channel of any pixel must be 0. That is possible
            // because the copy is a PNG, which loses nothing.
            EXPECT_EQ(cv::norm(copy, expected, cv::NORM_INF), 0.0);
        } else {
            EXPECT_EQ(copy.size(), picture.size());
        }
        EXPECT_EQ(AsMat(answer.preview).size(), area);
        // The default choice is what the dialog shows first. The preview is compared with it in
        // size and at its centre, whatever was chosen afterwards.
        const cv::Mat bands = AsInPictureArea(ShapeToArea(picture, area, ShapeChoice{}), area);
        EXPECT_EQ(AsMat(answer.preview).at<cv::Vec3b>(area.height / 2, area.width / 2),
                  bands.at<cv::Vec3b>(area.height / 2, area.width / 2));
    }
}

// A panorama too large for the game is offered a smaller copy, shaped or not; whole, the
// game would leave the area empty.
TEST(EditorWindow_Shape, APanoramaTooLargeForTheGameComesInAsASmallerCopy)
{
    OpenWindow open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    const std::string panorama = WritePicture(open.folder, "Panorama.png", Bold({12000, 2000}));
    const cv::Size area = window.Preview()->AreaSize();
    QString offer;
    WhenMessageBoxShows([&offer](QMessageBox* box) {
        offer = box->text();
        // Return takes the button the box proposes, which has to be the smaller copy.
        QTest::keyClick(box, Qt::Key_Return);
    });
    window.AnswerResizeOffers(std::nullopt);
    // The shape is answered beforehand by OpenWindow and left as it is, so the only question asked
    // is about the size.
    window.AddPictures(-1, {QString::fromStdString(panorama)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 30000));
    EXPECT_TRUE(offer.contains(QStringLiteral("troppo grande perché il gioco la disegni")))
        << offer.toStdString();
    ASSERT_EQ(window.List()->model()->rowCount(), 1);
    EXPECT_EQ(window.Document().Current().questions[0].picture, "panorama-ridotta.png");
    const cv::Mat copy = ReadPicture(open.folder.Path("quiz/Config/panorama-ridotta.png"));
    // Without a suggested size the comparison is made with an empty one and fails, instead of
    // reading a value that is not there.
    EXPECT_EQ(copy.size(), SuggestedSize({12000, 2000}, area).value_or(cv::Size()));

    // The same panorama once more, now shaped with bands: the shaping has to bring the size down
    // by itself, and the result becomes a second question.
    window.AnswerShapeOffers(MainWindow::ShapeAnswer::Bands);
    window.AddPictures(-1, {QString::fromStdString(panorama)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 30000));
    ASSERT_EQ(window.List()->model()->rowCount(), 2);
    EXPECT_EQ(window.Document().Current().questions[1].picture, "panorama-bande.png");
    EXPECT_FALSE(ReadPicture(open.folder.Path("quiz/Config/panorama-bande.png")).empty());
}

// An icon is flagged in the findings: the game blows it up into blocks.
TEST(EditorWindow_Shape, AnIconFarSmallerThanTheAreaIsFlagged)
{
    OpenWindow open;
    MainWindow& window = open.window;
    OpenQuiz(open, 1);
    WritePicture(open.folder, "quiz/Config/icona.png", Bold({64, 64}));
    window.Document().SetPicture(0, "icona.png");
    const cv::Size area = window.Preview()->AreaSize();
    // The entry comes from the checker, so it is waited for; it must name both sizes, the icon's
    // and that of the area on this desktop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ListsFinding(
                *window.FindingsList(),
                QStringLiteral("domanda 1: immagine di 64×64, molto più piccola dell'area di %1")
                    .arg(SizeText(area)));
        },
        30000));
}

// Before a copy with more outline goes on the question, the whole picture the children will
// see stands beside the original, and the author takes it with Return or leaves it.
TEST(EditorWindow_Start, MoreOutlineShowsTheCopyBesideTheOriginalFirst)
{
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take);
        OpenWindow open;
        MainWindow& window = open.window;
        OpenQuiz(open, 1);
        // Undoes the answer that OpenWindow gives beforehand, so that the comparison is shown.
        window.AnswerStartCopies(std::nullopt);
        const cv::Mat dull = DullPhoto({700, 500});
        WritePicture(open.folder, "quiz/Config/grigio.png", dull);
        window.Document().SetPicture(0, "grigio.png");
        PreviewPanel& preview = *window.Preview();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return preview.Ready() && window.MoreOutlineCommand()->isEnabled(); }, 10000));
        QImage original;
        QImage copy;
        QString said;
        bool shown = false;
        // The copy is made off the window's thread: the comparison comes when it is done.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* compare = qobject_cast<StartCompare*>(QApplication::activeModalWidget());
            // The timer goes on firing while the comparison is open and after it, so shown makes
            // sure that it is read and answered just once.
            if (!compare || shown)
                return;
            shown = true;
            original = compare->Original()->pixmap(Qt::ReturnByValue).toImage();
            copy = compare->Copy()->pixmap(Qt::ReturnByValue).toImage();
            // Collects the texts of the labels together, so the check does not depend on which of
            // them carries the warning.
            for (QLabel* label : compare->findChildren<QLabel*>())
                said += label->text() + "\n";
            QTest::keyClick(compare, take ? Qt::Key_Return : Qt::Key_Escape);
        });
        poll.start();
        window.MoreOutlineCommand()->trigger();
        // Both conditions are needed: the comparison must have been answered, and the import that
        // waited for the answer must have ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !window.Importing(); }, 30000));
        const cv::Size area = preview.AreaSize();
        // The original beside the copy has to be exactly what the game draws of it, and the copy
        // has to differ from it somewhere, or there would be nothing to compare.
        EXPECT_EQ(cv::norm(AsMat(original), AsInPictureArea(dull, area), cv::NORM_INF), 0.0);
        EXPECT_GT(cv::norm(AsMat(copy), AsInPictureArea(dull, area), cv::NORM_INF), 0.0);
        EXPECT_TRUE(said.contains(QStringLiteral("cambia anche l'immagine che i bambini vedono intera")))
            << said.toStdString();
        const std::string picture = window.Document().Current().questions[0].picture;
        EXPECT_EQ(picture, take ? "grigio-contrasto.jpg" : "grigio.png");
        // Declining leaves no trace: the question keeps its picture and the adjusted file is not
        // in the folder.
        EXPECT_EQ(fs::exists(open.folder.Path("quiz/Config/grigio-contrasto.jpg")), take);
    }
}

// Pictures chosen together are asked once: the shape taken for the first goes for the
// others, unless the author unticks it.
TEST(EditorWindow_Shape, PicturesChosenTogetherAreAskedOnce)
{
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same);
        OpenWindow open;
        MainWindow& window = open.window;
        ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
        window.AnswerShapeOffers(MainWindow::ShapeAnswer::Ask);
        QStringList portraits;
        for (const char* name : {"uno.png", "due.png", "tre.png"})
            portraits << QString::fromStdString(WritePicture(open.folder, name, Bold({300, 500})));
        // Counts the dialogs that were answered, which is what tells one question for the three
        // from one for each.
        int asked = 0;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ShapeDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ++asked;
            // Unticks the offer to treat the remaining pictures alike, so the choice counts for
            // this one alone.
            if (!same)
                for (QCheckBox* rest : dialog->findChildren<QCheckBox*>())
                    rest->setChecked(false);
            // From the second dialog on the picture is kept as it is. The names at the end then
            // show that each answer went to its own picture: bands for uno, the plain file for due
            // and tre.
            if (asked > 1)
                dialog->AsItIsButton()->click();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        poll.start();
        window.AddPictures(-1, portraits);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Importing(); }, 20000));
        EXPECT_EQ(asked, same ? 1 : 3);
        EXPECT_EQ(Pictures(window), same ? "uno-bande.png due-bande.png tre-bande.png "
                                         : "uno-bande.png due.png tre.png ");
    }
}
