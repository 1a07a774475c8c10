// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <MainWindow.h>
#include <PackageFiles.h>

#include <MadePackage.h>
#include <MessageBoxes.h>
#include <TempFolder.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Maps each regular file's path within the folder to its bytes. Directories are skipped, so an
// empty one makes no difference when two maps are compared.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            // Binary mode keeps \r\n as it is where text mode would translate it.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(folder).generic_string()] = bytes.str();
        }
    return files;
}

// Answers the file dialog that the next step opens with the path, as an author types it.
void AnswerFileDialog(const std::string& path, bool& answered)
{
    // Call this before the step that opens the dialog: the modal dialog blocks its caller, and the
    // timer fires in the event loop that runs meanwhile. The path is copied because this function
    // has returned by then; answered is held by reference and must outlive the dialog.
    QTimer::singleShot(0, [path, &answered] {
        // A failed ASSERT leaves only this lambda. answered then stays false, and the caller's own
        // check stops the test.
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                                    5000));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        dialog->selectFile(QString::fromStdString(path));
        // accept is protected in QFileDialog, so it is called by name. The direct connection runs
        // it before answered is set.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        answered = true;
    });
}

struct Window
{
    Window()
    {
        // Being static, one settings folder serves every Window in the process and lasts until
        // exit; clear() below empties what an earlier test stored.
        static const QTemporaryDir settings;
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings().clear();
        window.show();
        QApplication::setActiveWindow(&window);
        // Shortcuts answer key clicks only in an active window. ASSERT_TRUE would not compile in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The text must match whole, with its & and ellipsis; without a match the result is null.
    QAction* Command(const QString& text)
    {
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Declared before the window and so destroyed after it: the folder outlives the window that
    // works in it.
    TempFolder folder;
    MainWindow window;
};

const std::string kCatalogue = "gatto.png\r\nGatto\r\nCane\r\nTopo\r\nGatto\r\n";
} // namespace

// Exported with Ctrl+E and opened again, the quiz is the same, byte for byte, in the
// folder the author names for it.
TEST(EditorQuizFile_RoundTrip, ExportsWithCtrlEAndOpensTheFileIntoANewFolder)
{
    Window open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    ASSERT_TRUE(window.Save());
    const std::map<std::string, std::string> quiz = Files(open.folder.Path("quiz"));
    // Guards the comparison at the end, where two empty maps would also be equal.
    ASSERT_EQ(quiz.count("Config/Config.txt"), 1u);
    QAction* command = open.Command(QStringLiteral("Esporta come &file…"));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    bool answered = false;
    AnswerFileDialog(open.folder.Path("quiz città"), answered);
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(answered);
    // The name was typed without an ending, so the export has to add .sagomario itself.
    const std::string package = open.folder.Path("quiz città.sagomario");
    ASSERT_TRUE(fs::is_regular_file(package));

    // Left true from the export, it would let the next check pass with no dialog answered.
    answered = false;
    AnswerFileDialog(open.folder.Path("riaperto"), answered);
    window.OpenOrOfferNew(QString::fromStdString(package));
    ASSERT_TRUE(answered);
    EXPECT_EQ(window.Document().Folder(), QString::fromStdString(open.folder.Path("riaperto")));
    EXPECT_EQ(Files(open.folder.Path("riaperto")), quiz);
    EXPECT_TRUE(window.Document().IsOpen());
}

// The three layouts, and names in code page 437 as Windows writes them, open alike.
TEST(EditorQuizFile_Open, UnpacksEachLayoutIntoANewFolderAndNeverOverAnother)
{
    const struct
    {
        const char* name;
        std::string prefix;
        bool cp437;
    } cases[] = {
        {"Config at the root", "Config/", false},
        {"Config in one top folder", "Quiz citt\u00e0/Config/", false},
        {"Config's content at the root, names in code page 437", "", true},
    };
    const TempFolder folder;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MadePackage made;
        made.cp437 = c.cp437;
        // In code page 437 è is the single byte 8A, in UTF-8 the two bytes C3 A8. The unpacked
        // name must come out the same from both.
        made.entries = {{c.prefix + "Config.txt", kCatalogue}, {c.prefix + "caff\u00e8.png", "png"}};
        const std::string package = folder.Path("quiz" + std::to_string(++n) + ".zip");
        made.Write(package);
        const QString into = QString::fromStdString(folder.Path("aperto" + std::to_string(n)));
        // An empty string means success; otherwise the result is the message for the author.
        ASSERT_EQ(PackageFiles::UnpackInto(QString::fromStdString(package), into), QString());
        EXPECT_EQ(Files(into.toStdString()), (std::map<std::string, std::string>{
                                                 {"Config/Config.txt", kCatalogue}, {"Config/caff\u00e8.png", "png"}}));
        // Never over what is there already.
        EXPECT_NE(PackageFiles::UnpackInto(QString::fromStdString(package), into), QString());
        EXPECT_EQ(Files(into.toStdString()).size(), 2u);
    }
    // A package refused leaves no folder behind.
    MadePackage climbing;
    // The sound entry comes first, so the refusal must leave no trace of that one either.
    climbing.entries = {{"Config/Config.txt", kCatalogue}, {"../fuori.txt", "x"}};
    climbing.Write(folder.Path("fuori.sagomario"));
    EXPECT_EQ(PackageFiles::UnpackInto(QString::fromStdString(folder.Path("fuori.sagomario")),
                                       QString::fromStdString(folder.Path("fuori"))),
              QStringLiteral("«../fuori.txt» esce dalla cartella del quiz"));
    EXPECT_FALSE(fs::exists(folder.Path("fuori")));
    // Where ../fuori.txt would land, counted from the folder fuori.
    EXPECT_FALSE(fs::exists(folder.Path("fuori.txt")));
}

// The package never lands among the quiz's own files; the author is told why.
TEST(EditorQuizFile_Export, RefusesToWriteInsideTheQuizsConfigFolder)
{
    Window open;
    MainWindow& window = open.window;
    ASSERT_TRUE(window.Create(QString::fromStdString(open.folder.Path("quiz"))));
    ASSERT_TRUE(window.Save());
    const std::map<std::string, std::string> quiz = Files(open.folder.Path("quiz"));
    bool answered = false;
    AnswerFileDialog(open.folder.Path("quiz/Config/quiz.sagomario"), answered);
    QString told;
    // Set up before the trigger, since the file dialog and then the box each block until closed.
    // With no box shown, told stays empty and the check of its text fails.
    WhenMessageBoxShows([&told](QMessageBox* box) {
        told = box->text();
        box->accept();
    });
    open.Command(QStringLiteral("Esporta come &file…"))->trigger();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Il quiz non si può esportare lì: il file non va nella cartella Config")))
        << told.toStdString();
    // The same map as before: no package among the quiz's files, and none of them altered.
    EXPECT_EQ(Files(open.folder.Path("quiz")), quiz);
}

// Apri…'s dialog takes a quiz file, or a folder as a folder chooser does.
TEST(EditorQuizFile_Open, TheDialogTakesAFileOrAFolder)
{
    const TempFolder folder;
    folder.WriteText("quiz.sagomario", "PK");
    fs::create_directories(folder.Path("quiz/Config"));
    const struct
    {
        const char* what;
        std::string typed; // in the dialog's name field; empty for none
        std::string chosen;
    } cases[] = {
        {"a file typed", "quiz.sagomario", folder.Path("quiz.sagomario")},
        {"a folder typed", "quiz", folder.Path("quiz")},
        {"nothing typed: the folder shown", "", folder.Root().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing by reference is enough here: ChooseQuiz returns only once the dialog is
        // closed, so c and folder are still alive when this runs.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Gives the typed names the folder they are relative to. With the name field empty,
            // this folder is itself the choice.
            dialog->setDirectory(QString::fromStdString(folder.Root().string()));
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(c.typed));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        EXPECT_EQ(PackageFiles::ChooseQuiz(nullptr).toStdString(), c.chosen);
    }
}
