#include <MainWindow.h>
#include <PreviewPanel.h>
#include <QuestionPanel.h>

#include <MessageBoxes.h>
#include <Pictures.h>
#include <TempFolder.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
cv::Mat Shapes(int seed)
{
    cv::Mat picture(240, 320, CV_8UC3, cv::Scalar(40, 90, 140));
    cv::RNG random(std::uint64_t(seed) + 3);
    for (int i = 0; i < 6; ++i)
        cv::rectangle(picture, cv::Rect(random.uniform(0, 280), random.uniform(0, 200), 40, 30),
                      cv::Scalar(random.uniform(0, 255), 255, random.uniform(0, 255)), -1);
    return picture;
}

// Types as a keyboard does, any character (Qt Test's own typing knows only ASCII).
void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Drops what a drag carries on the list where a user lets go of it.
void Drop(QListView& list, const QMimeData& mime, QPoint at, Qt::DropAction action)
{
    QDragEnterEvent enter(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(at, action, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

void DropFiles(QListView& list, const QStringList& paths, QPoint at)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    Drop(list, mime, at, Qt::CopyAction);
}

struct OpenWindow
{
    OpenWindow()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    TempFolder folder;
    MainWindow window;
};
} // namespace

TEST(EditorWindow_Authoring, ADroppedPictureBecomesAQuestionThatSaves)
{
    OpenWindow open;
    MainWindow& window = open.window;
    const std::string quiz = open.folder.Path("quiz");
    ASSERT_TRUE(window.Create(QString::fromStdString(quiz)));
    const std::string photo = WritePicture(open.folder, "Torre Pendente.png", Shapes(1));

    DropFiles(*window.List(), {QString::fromStdString(photo)}, QPoint(20, 20));
    QTRY_COMPARE_WITH_TIMEOUT(window.List()->model()->rowCount(), 1, 10000);
    QTRY_VERIFY(!window.Importing());
    EXPECT_EQ(FileBytes(quiz + "/Config/torre-pendente.png"), FileBytes(photo));

    QuestionPanel& panel = *window.Panel();
    Type(panel.Answer(0), QStringLiteral("Pisa"));
    Type(panel.Answer(1), QStringLiteral("Ωmega"));
    EXPECT_EQ(panel.Answer(1)->text(), "mega");
    EXPECT_TRUE(panel.Refusal()->text().contains(QStringLiteral("«Ω» non esiste in Windows-1252")));
    Type(panel.Answer(2), QStringLiteral("Perché"));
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
    EXPECT_EQ(FileBytes(quiz + "/Config/Config.txt"),
              "torre-pendente.png\r\nPisa\r\nmega\r\nPerch\xe9\r\nPerch\xe9\r\n");
}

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
    window.AddPictures(-1, photos);
    QTRY_COMPARE_WITH_TIMEOUT(window.List()->model()->rowCount(), 3, 10000);
    QTRY_VERIFY(!window.Importing());

    // Three questions whose answers are all empty: the checker says so, question by question.
    QListWidget& findings = *window.FindingsList();
    QTRY_VERIFY_WITH_TIMEOUT(findings.count() > 0 && !window.Checker().Busy(), 20000);
    QListWidgetItem* aboutSecond = nullptr;
    for (int i = 0; i < findings.count() && !aboutSecond; ++i)
        if (findings.item(i)->text().contains("domanda 2:"))
            aboutSecond = findings.item(i);
    ASSERT_TRUE(aboutSecond);
    window.Panel()->ShowQuestion(0);
    emit findings.itemClicked(aboutSecond);
    EXPECT_EQ(window.List()->currentIndex().row(), 1);

    PreviewPanel& preview = *window.Preview();
    QTRY_VERIFY_WITH_TIMEOUT(preview.Ready(), 10000);
    const QImage at300 = preview.Area()->pixmap(Qt::ReturnByValue).toImage();
    preview.Slider()->setValue(0);
    const QImage at0 = preview.Area()->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_NE(at300, at0);
    preview.Slider()->setValue(300);
    EXPECT_EQ(preview.Area()->pixmap(Qt::ReturnByValue).toImage(), at300);
}

TEST(EditorWindow_Authoring, ClosingWithUnsavedChangesAsksFirst)
{
    OpenWindow open;
    MainWindow& window = open.window;
    const std::string catalogue =
        open.folder.WriteText("quiz/Config/Config.txt", "a.jpg\r\nUno\r\nDue\r\nTre\r\nUno\r\n");
    ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path("quiz"))));
    window.Document().SetRight(0, 1);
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

TEST(EditorWindow_Authoring, AQuestionDraggedOntoAnotherTakesItsPlace)
{
    OpenWindow open;
    MainWindow& window = open.window;
    open.folder.WriteText("quiz/Config/Config.txt", "a.jpg\r\nA\r\nx\r\ny\r\nA\r\n"
                                                    "b.jpg\r\nB\r\nx\r\ny\r\nB\r\n"
                                                    "c.jpg\r\nC\r\nx\r\ny\r\nC\r\n");
    ASSERT_TRUE(window.Open(QString::fromStdString(open.folder.Path("quiz"))));
    QListView& list = *window.List();
    const auto pictures = [&window] {
        std::string order;
        for (const Question& question : window.Document().Current().questions)
            order += question.picture.substr(0, 1);
        return order;
    };
    std::unique_ptr<QMimeData> first(list.model()->mimeData({list.model()->index(0, 0)}));
    Drop(list, *first, list.visualRect(list.model()->index(2, 0)).center(), Qt::MoveAction);
    EXPECT_EQ(pictures(), "bca");
    EXPECT_EQ(list.currentIndex().row(), 2);
    EXPECT_EQ(list.model()->rowCount(), 3);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pictures(), "abc");
}
