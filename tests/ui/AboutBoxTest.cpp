// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"
#include "Splash.h"
#include "WindowWatch.h"

#include "AboutDlg.h"
#include "SagomarioDlg.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Checks the About box in two ways: opened directly through RunAboutBox, for its layout and the
// ways to end it, and opened by the main dialog, for the system commands that lead to it. As a
// modal box blocks its caller, the checks run in a script given to a WindowWatch that is set up
// before the box opens. The label helpers find controls by position and content, since the texts
// are compared in order from top to bottom.
const QString kTitle = QStringLiteral("Informazioni su Sagomario");

INT_PTR RunAboutBox(const std::function<void(QWidget*)>& script)
{
    CAboutDlg dialog;
    WindowWatch watch(kTitle, script);
    // Blocks until the box ends, so the watch has to exist by now and the script runs inside this
    // call.
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(watch.Seen());
    return result;
}

// The box's labels from top to bottom.
std::vector<QLabel*> Labels(QWidget* window)
{
    std::vector<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        labels.push_back(label);
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    return labels;
}

// Tells the icon from the text labels by its pixmap; null when no label has one.
QLabel* IconLabel(QWidget* window)
{
    for (QLabel* label : Labels(window)) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            return label;
    }
    return nullptr;
}

// Pixels of the image that differ from the colour.
int PixelsOtherThan(const QImage& image, QColor colour)
{
    // One known format without alpha lets pixels compare equal to a plain opaque colour.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixelColor(x, y) != colour ? 1 : 0;
    }
    return count;
}

} // namespace

// Compares the label's pixmap with the application's icon, then looks at the screen as well,
// because a label can hold a pixmap that was never painted.
TEST(AboutBox_Layout, ShowsTheIconNameVersionTwoCreditLinesAndOk)
{
    RunAboutBox([](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), kTitle);

        std::vector<QString> texts;
        for (QLabel* label : Labels(window)) {
            if (!label->text().isEmpty())
                texts.push_back(label->text());
        }
        EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Sagomino, versione 1.0"),
                                                QStringLiteral("Copyright (C) 2026 Sagomario"),
                                                QStringLiteral("Immagini libere da diritti")}));

        QLabel* icon = IconLabel(window);
        ASSERT_NE(icon, nullptr);
        const HICON application = LoadIcon(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
        ASSERT_NE(application, nullptr);
        EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).toImage(), application->pixmap(32, 32).toImage()) << "the application's icon";
        // The grab below reads real screen pixels, so the window must be exposed and its pending
        // paints handled first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        const QImage screen = OnScreen(window).copy(icon->geometry());
        // An unpainted icon area would be all window background and count 0.
        EXPECT_GT(PixelsOtherThan(screen, window->palette().color(QPalette::Window)), 100) << "on screen";
        // The labels are sorted by height, so the last one is the lowest text.
        EXPECT_LT(icon->x(), Labels(window).back()->x()) << "left of the texts";

        auto* ok = qobject_cast<QPushButton*>(::GetDlgItem(window, IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(window->focusWidget(), ok) << "its only tab stop";
    });
}

TEST(AboutBox_Keys, EnterEscapeAClickOnOkAndTheCloseBoxEndIt)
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
        {"space on OK", [](QWidget* w) { PressIn(w, Qt::Key_Space); }, IDOK},
        {"a click on OK", [](QWidget* w) { QTest::mouseClick(::GetDlgItem(w, IDOK), Qt::LeftButton); }, IDOK},
        {"Escape", [](QWidget* w) { PressIn(w, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QWidget* w) { w->close(); }, IDCANCEL},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool closed = false;
        EXPECT_EQ(RunAboutBox([&](QWidget* window) {
                      test.act(window);
                      // Read inside the script, straight after the action: once DoModal has
                      // returned the box is gone in any case, and its visibility would prove
                      // nothing.
                      closed = !window->isVisible();
                  }),
                  test.result);
        EXPECT_TRUE(closed) << "ended by the action itself";
    }
}

// The codes 16 to 31 are those that give 16 when their low four bits are cleared: 0x0013 is 19 and
// gives 16, as does 31, while 15 gives 0 and 32 stays 32. The cases sit on both sides of each
// limit.
TEST(MainDialog_AboutBox, OpensForSystemCommandsSixteenToThirtyOneOnly)
{
    QuizFolder folder(QuizFolder::WorkingDirectory);
    CSagomarioDlg dialog;
    {
        // The inner block ends the dismisser as soon as Create has returned.
        SplashDismisser dismisser;
        dialog.Create(IDD_MAIN_DIALOG);
    }
    MainWindowFor main(dialog);
    QMenu* menu = GetSystemMenu(dialog.GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    // Returns a function rather than sending at once, so that the message goes out in the loop,
    // with the watch already in place.
    const auto command = [&dialog](UINT code) { return [&dialog, code] { dialog.SendMessage(WM_SYSCOMMAND, code, 0); }; };
    struct Case
    {
        const char* name;
        std::function<void()> act;
        bool opens;
    };
    // SC_MINIMIZE comes last: the other cases run on a window that is not minimized, and the state
    // it leaves is checked after the loop.
    const Case cases[] = {
        {"IDM_ABOUTBOX", command(IDM_ABOUTBOX), true},
        {"low bits ignored", command(0x0013), true},
        {"31", command(31), true},
        {"the window menu's entry", [menu] { menu->actions().back()->trigger(); }, true},
        {"15", command(15), false},
        {"32", command(32), false},
        {"SC_MINIMIZE", command(SC_MINIMIZE), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Stays false when no box opens, so one comparison with test.opens serves both kinds of
        // case.
        bool ownerDisabled = false;
        WindowWatch watch(kTitle, [&](QWidget* box) {
            ownerDisabled = !IsWindowEnabled(dialog.GetSafeHwnd());
            // Ends the box from within; otherwise the modal call would hold up test.act().
            PressIn(box, Qt::Key_Escape);
        });
        test.act();
        EXPECT_EQ(watch.Seen(), test.opens);
        EXPECT_EQ(ownerDisabled, test.opens) << "the game waits while the box is open";
        EXPECT_TRUE(IsWindowEnabled(dialog.GetSafeHwnd()));
    }
    EXPECT_TRUE(dialog.GetSafeHwnd()->isMinimized()) << "SC_MINIMIZE went to the default processing";
    dialog.DestroyWindow();
}
