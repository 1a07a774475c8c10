// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor as a screen reader, the keyboard alone, a large text and the desktop's own
// palette meet it, driven offscreen.

#include <Announcer.h>
#include <MainWindow.h>
#include <PreviewPanel.h>
#include <QuestionList.h>
#include <QuestionPanel.h>
#include <Readable.h>

#include <MessageBoxes.h>
#include <Pictures.h>
#include <TempFolder.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Bold shapes on a plain ground, a different one for each question.
cv::Mat Shapes(int seed)
{
    cv::Mat picture(240, 320, CV_8UC3, cv::Scalar(40, 90, 140));
    cv::RNG random(std::uint64_t(seed) + 3);
    for (int i = 0; i < 6; ++i)
        cv::rectangle(picture, cv::Rect(random.uniform(0, 280), random.uniform(0, 200), 40, 30),
                      cv::Scalar(random.uniform(0, 255), 255, random.uniform(0, 255)), -1);
    return picture;
}

void Type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Settings of this test process's own, none left from an earlier test.
struct FreshSettings
{
    FreshSettings()
    {
        static const QTemporaryDir folder;
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings().clear();
    }
};

// A quiz of three questions with their pictures, open in a window on the screen.
struct QuizWindow
{
    QuizWindow()
    {
        std::string catalogue;
        for (int k = 0; k < 3; ++k)
            catalogue += "q" + std::to_string(k) + ".png\r\nA" + std::to_string(k) + "\r\nB\r\nC\r\nA" +
                         std::to_string(k) + "\r\n";
        folder.WriteText("quiz/Config/Config.txt", catalogue);
        for (int k = 0; k < 3; ++k)
            WritePicture(folder, "quiz/Config/q" + std::to_string(k) + ".png", Shapes(k));
        opened = window.Open(QString::fromStdString(folder.Path("quiz")));
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
    }
    std::string Order()
    {
        std::string order;
        for (const Question& question : window.Document().Current().questions)
            order += question.picture.substr(1, 1);
        return order;
    }

    FreshSettings settings;
    TempFolder folder;
    MainWindow window;
    bool opened = false;
    bool active = false;
};

QString Name(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString Description(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// The label that names the control to assistive technology, if one does.
QString LabelOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        return {};
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        return label->text(QAccessible::Name);
    return {};
}

// Every accessible object under the root, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i))
            Walk(child, visit);
}

// The desktop's dark and high-contrast palettes, as a desktop sets them on the program.
QPalette Dark()
{
    QPalette p(QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x7f, 0x7f, 0x7f));
    p.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

QPalette HighContrast()
{
    QPalette p(Qt::black);
    for (const auto role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
        p.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ToolTipText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::yellow);
    p.setColor(QPalette::Highlight, Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    return p;
}

// The colour of the pixels of the widget's outline as drawn, the one standing out most
// from its ground along the middle of its left edge.
double OutlineContrast(QWidget& widget, const QColor& ground)
{
    const QImage image = widget.grab().toImage();
    double best = 1;
    for (int x = 0; x < 3 && x < image.width(); ++x)
        best = std::max(best, ContrastRatio(image.pixelColor(x, image.height() / 2), ground));
    return best;
}
} // namespace

TEST(EditorAccess_Names, EveryControlIsNamedAndTheFieldsByTheirAnswer)
{
    QuizWindow open;
    ASSERT_TRUE(open.opened);
    MainWindow& window = open.window;
    QuestionPanel& panel = *window.Panel();
    PreviewPanel& preview = *window.Preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000))
        << preview.StartLabel()->text().toStdString();

    EXPECT_EQ(Name(window.List()), QStringLiteral("Domande"));
    EXPECT_EQ(Name(window.FindingsList()), QStringLiteral("Controllo del quiz"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Name(panel.Answer(i)), QStringLiteral("Risposta %1").arg(i + 1));
        EXPECT_EQ(Description(panel.Answer(i)), QStringLiteral("al massimo 49 caratteri"));
        // The radio beside the field says the answer it marks.
        EXPECT_TRUE(Description(panel.Right(i)).contains(panel.Answer(i)->text()))
            << Description(panel.Right(i)).toStdString();
    }
    EXPECT_EQ(Name(preview.Slider()), QStringLiteral("Aiuto"));
    EXPECT_EQ(LabelOf(preview.Slider()), QStringLiteral("Aiuto:"));
    EXPECT_EQ(Name(preview.Area()), QStringLiteral("Anteprima"));
    preview.Slider()->setValue(120);
    EXPECT_TRUE(Description(preview.Area()).contains(QStringLiteral("con l'aiuto a 120")))
        << Description(preview.Area()).toStdString();
    QWidget* curve = nullptr;
    for (QWidget* child : preview.findChildren<QWidget*>())
        if (dynamic_cast<RevealCurve*>(child))
            curve = child;
    ASSERT_TRUE(curve);
    EXPECT_FALSE(Name(curve).isEmpty());
    EXPECT_TRUE(Description(curve).contains(QStringLiteral("Difficoltà: ")))
        << Description(curve).toStdString();

    // Every control in the window's tree has a name, as a screen reader reads them.
    QStringList nameless;
    Walk(QAccessible::queryAccessibleInterface(&window), [&](QAccessibleInterface* node) {
        static const QList<QAccessible::Role> controls = {
            QAccessible::EditableText, QAccessible::Slider,      QAccessible::List,
            QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::PushButton,
            QAccessible::ButtonMenu,   QAccessible::Graphic,     QAccessible::ListItem};
        if (controls.contains(node->role()) && !node->state().invisible &&
            node->text(QAccessible::Name).trimmed().isEmpty())
            nameless << QStringLiteral("%1 %2")
                            .arg(node->role())
                            .arg(node->object() ? node->object()->metaObject()->className() : "item");
    });
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(", ").toStdString();

    // Every stop of the Tab key says what it is: none is a frame around others.
    QStringList silent;
    QWidget* stop = window.List();
    do {
        if (stop->isVisible() && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus) &&
            Name(stop).trimmed().isEmpty())
            silent << stop->metaObject()->className();
        stop = stop->nextInFocusChain();
    } while (stop != window.List());
    EXPECT_TRUE(silent.isEmpty()) << silent.join(", ").toStdString();

    // The black start that the thumbnail's sign shows is in the question's description.
    window.Questions()->SetBlackStarts({{1, QStringLiteral("a 300 il contorno è vuoto")}});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.List());
    QString second;
    Walk(list, [&](QAccessibleInterface* node) {
        if (node->role() == QAccessible::ListItem && node->text(QAccessible::Name).startsWith("2."))
            second = node->text(QAccessible::Description);
    });
    EXPECT_TRUE(second.contains(QStringLiteral("a 300 il contorno è vuoto"))) << second.toStdString();
}

// Offscreen no accessibility bridge listens: the announcer's own object is read as the
// bridge would read it, and the end-to-end test hears it through the real bus.
TEST(EditorAccess_Status, WhatTheWindowSaysInPassingIsANotificationWhateverHasTheFocus)
{
    QuizWindow open;
    ASSERT_TRUE(open.opened && open.active);
    MainWindow& window = open.window;
    auto* announcer = window.findChild<Announcer*>();
    ASSERT_TRUE(announcer);
    // Each thing said is an object of its own, a notification named by the words.
    QObject* last = nullptr;
    const auto said = [&](const QString& words) {
        QObject* notice = announcer->Notice();
        QAccessibleInterface* accessible = notice ? QAccessible::queryAccessibleInterface(notice) : nullptr;
        const bool fresh = notice != last;
        last = notice;
        return accessible && fresh && accessible->role() == QAccessible::Notification &&
               accessible->text(QAccessible::Name).contains(words) && announcer->Said().contains(words);
    };

    window.Panel()->Answer(0)->setFocus();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window.Document().Current().questions[0].right, 1);
    EXPECT_TRUE(said(QStringLiteral("Esatta ora la risposta 2: «B»"))) << announcer->Said().toStdString();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(said(QStringLiteral("Quiz salvato"))) << announcer->Said().toStdString();
    Type(window.Panel()->Answer(1), QStringLiteral("Ω"));
    EXPECT_TRUE(said(QStringLiteral("«Ω» non esiste in Windows-1252"))) << announcer->Said().toStdString();
    // The same words again are said again.
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    const int count = announcer->Count();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(announcer->Count(), count + 1);
    EXPECT_TRUE(said(QStringLiteral("Esatta ora la risposta 2")));
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(said(QStringLiteral("Domanda 1 spostata al posto 2 di 3")))
        << announcer->Said().toStdString();
    // Another question shown from an answer field is said, with its right answer.
    window.Panel()->Answer(0)->setFocus();
    QTest::keyClick(&window, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(said(QStringLiteral("Domanda 3 di 3, esatta «A2»"))) << announcer->Said().toStdString();
    QTest::keyClick(&window, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_TRUE(said(QStringLiteral("Domanda 2 di 3"))) << announcer->Said().toStdString();
    window.List()->setFocus();
    // An undo and a redo change what is shown, not the focus: the step is said.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(said(QStringLiteral("Annullato: Domanda 1 spostata"))) << announcer->Said().toStdString();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(said(QStringLiteral("Ripetuto: Domanda 1 spostata"))) << announcer->Said().toStdString();
}

TEST(EditorAccess_Keyboard, QuestionsMoveFromTheKeyboardAsADragMovesThemAndUndo)
{
    QuizWindow open;
    ASSERT_TRUE(open.opened && open.active);
    MainWindow& window = open.window;
    QListView& list = *window.List();
    list.setFocus();
    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(open.Order(), "102");
    EXPECT_EQ(list.currentIndex().row(), 1);
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(open.Order(), "120");
    // At the end it goes no further.
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(open.Order(), "120");
    QTest::keyClick(&window, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(open.Order(), "102");
    EXPECT_EQ(list.currentIndex().row(), 1);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(open.Order(), "120");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(open.Order(), "012");
    // From an answer field too, which keeps the keyboard's focus.
    list.setCurrentIndex(list.model()->index(0, 0));
    QLineEdit* field = window.Panel()->Answer(1);
    field->setFocus();
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(open.Order(), "102");
    EXPECT_EQ(QApplication::focusWidget(), field)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    // In the menu, as every command is.
    QStringList menu;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                menu << action->text().remove('&');
    EXPECT_TRUE(menu.contains(QStringLiteral("Sposta la domanda in su")));
    EXPECT_TRUE(menu.contains(QStringLiteral("Sposta la domanda in giù")));
    // So is every toolbar button's command.
    for (QAction* tool : window.findChild<QToolBar*>(QStringLiteral("tools"))->actions())
        if (!tool->isSeparator()) {
            EXPECT_FALSE(menu.filter(QRegularExpression("^" + tool->text().remove('&'))).isEmpty())
                << tool->text().toStdString();
        }
}

TEST(EditorAccess_Keyboard, ReturnOnAFindingGoesToItsQuestionAndTheSliderKeysFollowItsThumb)
{
    QuizWindow open;
    ASSERT_TRUE(open.opened && open.active);
    MainWindow& window = open.window;
    window.Document().SetAnswer(2, 1, QString());
    QListWidget& findings = *window.FindingsList();
    int third = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int i = 0; i < findings.count(); ++i)
                if (findings.item(i)->text().contains(QStringLiteral("domanda 3:")))
                    third = i;
            return third >= 0;
        },
        20000));
    findings.setFocus();
    findings.setCurrentRow(third);
    QTest::keyClick(&findings, Qt::Key_Return);
    EXPECT_EQ(window.List()->currentIndex().row(), 2);
    EXPECT_TRUE(window.List()->hasFocus());

    // The thumb's left end is 300: Right moves it right, lowering the threshold.
    QSlider& slider = *window.Preview()->Slider();
    slider.setFocus();
    const struct
    {
        Qt::Key key;
        int before, after;
    } keys[] = {{Qt::Key_Right, 300, 299},
                {Qt::Key_Left, 200, 201},
                {Qt::Key_End, 200, 0},
                {Qt::Key_Home, 10, 300},
                {Qt::Key_PageUp, 300, 300 - slider.pageStep()}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        slider.setValue(k.before);
        QTest::keyClick(&slider, k.key);
        EXPECT_EQ(slider.value(), k.after);
    }

    // Every button beside the preview is in the Tab order, "Più contorno all'inizio" too.
    for (QAbstractButton* button : window.Preview()->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
    }
    auto* more = window.Preview()->findChild<QToolButton*>();
    ASSERT_TRUE(more);
    // After the preview's boxes, before the findings below.
    QWidget* next = &slider;
    for (int i = 0; i < 50 && next != more && next != window.FindingsList(); ++i)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, more);
}

// Every text at least 4.5:1 on its ground and every outline at least 3:1, measured in
// the palette the widgets are drawn with: the desktop's default, a dark and a
// high-contrast one.
TEST(EditorAccess_Colours, TextsReadAndOutlinesShowInTheDefaultADarkAndAHighContrastPalette)
{
    const QPalette desktop = QApplication::palette();
    const struct
    {
        const char* name;
        QPalette palette;
    } palettes[] = {{"default", QApplication::style()->standardPalette()},
                    {"dark", Dark()},
                    {"high contrast", HighContrast()}};
    for (const auto& c : palettes) {
        SCOPED_TRACE(c.name);
        QApplication::setPalette(c.palette);
        QuizWindow open;
        ASSERT_TRUE(open.opened);
        MainWindow& window = open.window;
        QuestionPanel& panel = *window.Panel();
        window.Document().SetRight(0, -1);
        window.Document().SetAnswer(0, 1, QStringLiteral("Un tessuto al microscopio elettronico"));
        window.Document().SetAnswer(0, 2, QString());
        Type(panel.Answer(0), QStringLiteral("Ω"));
        ASSERT_TRUE(panel.Cut(1));
        QApplication::processEvents();

        const auto text = [](QWidget* widget, QPalette::ColorRole ground, QPalette::ColorRole role) {
            return ContrastRatio(widget->palette().color(role), widget->palette().color(ground));
        };
        for (QLabel* label : {panel.Refusal(), panel.Notes(), window.Preview()->StartLabel()}) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_FALSE(label->text().isEmpty() && label != window.Preview()->StartLabel());
            EXPECT_GE(text(label, label->backgroundRole(), label->foregroundRole()), 4.5);
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            QLineEdit& field = *panel.Answer(i);
            EXPECT_GE(text(&field, QPalette::Base, QPalette::Text), 4.5);
            // The placeholder shows in an empty field only.
            if (field.text().isEmpty()) {
                EXPECT_GE(text(&field, QPalette::Base, QPalette::PlaceholderText), 4.5);
            }
            EXPECT_GE(OutlineContrast(field, field.palette().color(QPalette::Window)), 3.0);
        }
        // The field too wide is marked by a ground of its own.
        EXPECT_NE(panel.Answer(1)->palette().color(QPalette::Base),
                  panel.Answer(0)->palette().color(QPalette::Base));
        EXPECT_GE(text(window.List(), QPalette::Highlight, QPalette::HighlightedText), 4.5);
        EXPECT_GE(text(window.List(), QPalette::Base, QPalette::Text), 4.5);
        EXPECT_GE(text(&window, QPalette::Window, QPalette::WindowText), 4.5);
        EXPECT_GE(OutlineContrast(*panel.Right(0), window.palette().color(QPalette::Window)), 3.0);
        // A disabled command stays in sight, though greyed.
        const QPalette& shown = window.palette();
        EXPECT_GE(ContrastRatio(shown.color(QPalette::Disabled, QPalette::ButtonText),
                                shown.color(QPalette::Disabled, QPalette::Button)),
                  3.0);

        // No colour of its own anywhere: only the preview's picture has the game's black.
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (widget != window.Preview()->Area()) {
                EXPECT_TRUE(widget->styleSheet().isEmpty())
                    << widget->metaObject()->className() << ": " << widget->styleSheet().toStdString();
            }
        // The list's question without a right answer is marked in bold, not in a colour.
        const QModelIndex first = window.List()->model()->index(0, 0);
        EXPECT_FALSE(first.data(Qt::ForegroundRole).isValid());
        EXPECT_TRUE(first.data(Qt::FontRole).value<QFont>().bold());
    }
    QApplication::setPalette(desktop);
}

// 1366 × 768 at twice the size: at a scale of 2 the window has half the screen's pixels;
// at 192 dpi it has them all, and its texts are twice as tall.
TEST(EditorAccess_Size, FitsALaptopScreenAtTwiceTheSize)
{
    const QFont desktop = QApplication::font();
    const struct
    {
        const char* name;
        double text;
        QSize room;
    } cases[] = {{"scale 2", 1, QSize(683, 384 - 30)}, {"192 dpi", 2, QSize(1366, 768 - 60)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * c.text);
        QApplication::setFont(font);
        QuizWindow open;
        ASSERT_TRUE(open.opened);
        MainWindow& window = open.window;
        EXPECT_LE(window.minimumSizeHint().width(), c.room.width());
        EXPECT_LE(window.minimumSizeHint().height(), c.room.height());
        window.resize(c.room);
        QApplication::processEvents();
        EXPECT_LE(window.height(), c.room.height());
        EXPECT_LE(window.width(), c.room.width());
        EXPECT_TRUE(window.statusBar()->isVisible());
        EXPECT_LE(window.statusBar()->geometry().bottom(), window.height());
        EXPECT_TRUE(window.FindingsList()->isVisible());
        // The questions' texts are not cut: a short answer fits beside its thumbnail.
        window.Document().SetAnswer(0, 0, QStringLiteral("Mongolfiera"));
        QApplication::processEvents();
        QListView& list = *window.List();
        const QString text = list.model()->index(0, 0).data().toString();
        int widest = 0;
        for (const QString& line : text.split('\n'))
            widest = std::max(widest, list.fontMetrics().horizontalAdvance(line));
        // With the margins a list draws around its icon and its text.
        EXPECT_GE(list.visualRect(list.model()->index(0, 0)).width(), list.iconSize().width() + widest + 12);
        // A long finding wraps within the panel rather than run off beside it.
        QListWidget& findings = *window.FindingsList();
        auto* longest = new QListWidgetItem(QStringLiteral("avviso: una parola e un'altra ").repeated(12), &findings);
        QApplication::processEvents();
        const QRect wrapped = findings.visualItemRect(longest);
        EXPECT_LE(wrapped.width(), findings.viewport()->width());
        EXPECT_GE(wrapped.height(), 2 * findings.fontMetrics().height());
        // What takes the focus from the keyboard is scrolled into view.
        auto* scroll = qobject_cast<QScrollArea*>(window.centralWidget());
        ASSERT_TRUE(scroll);
        window.Panel()->Answer(2)->setFocus();
        for (int i = 0; i < 6; ++i) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_TRUE(from);
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus || !scroll->widget()->isAncestorOf(focus))
                break;
            SCOPED_TRACE(focus->metaObject()->className());
            const QRect shown(focus->mapTo(scroll->viewport(), QPoint()), focus->size());
            const QRect room = scroll->viewport()->rect();
            if (shown.width() <= room.width() && shown.height() <= room.height())
                EXPECT_TRUE(room.contains(shown)) << shown.x() << "," << shown.y();
            else
                EXPECT_TRUE(room.intersects(shown));
        }
    }
    QApplication::setFont(desktop);
}

// A geometry kept from a larger screen: the window opens whole on this one (800 × 600
// offscreen), its title bar and status bar on the screen.
TEST(EditorAccess_Size, AWindowKeptFromALargerScreenOpensWholeOnThisOne)
{
    FreshSettings settings;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        MainWindow large;
        large.show();
        large.setGeometry(QRect(QPoint(40, 60), room.size() + QSize(300, 100)));
        ASSERT_TRUE(large.close());
    }
    MainWindow again;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    const int title = again.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(again.geometry().top() - title, room.top());
    EXPECT_LE(again.geometry().bottom(), room.bottom());
    EXPECT_GE(again.frameGeometry().left(), room.left());
    EXPECT_LE(again.frameGeometry().right(), room.right());
    EXPECT_LE(again.frameGeometry().bottom(), room.bottom());
    const QRect status = again.statusBar()->geometry().translated(again.geometry().topLeft());
    EXPECT_LE(status.bottom(), room.bottom());
}

// The notes under the answers come and go, the start's words change from picture to
// picture, the value's digits from 300 to 5: the preview and its slider stay in place.
TEST(EditorAccess_Size, ThePreviewAndItsSliderStayInPlaceAsNotesComeAndGo)
{
    QuizWindow open;
    ASSERT_TRUE(open.opened);
    MainWindow& window = open.window;
    window.resize(1280, 700);
    PreviewPanel& preview = *window.Preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    QTest::qWait(50);
    const auto place = [&](QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint()), widget->size());
    };
    const QRect area = place(preview.Area());
    const QRect slider = place(preview.Slider());

    window.Document().SetRight(0, -1);
    window.Document().SetAnswer(0, 1, QStringLiteral("Un tessuto al microscopio elettronico"));
    window.Document().SetAnswer(0, 2, QStringLiteral("Un altro tessuto al microscopio ottico"));
    Type(window.Panel()->Answer(0), QStringLiteral("Ω"));
    QTest::qWait(100);
    ASSERT_GE(window.Panel()->Notes()->text().count('\n'), 2);
    EXPECT_EQ(place(preview.Area()), area);
    EXPECT_EQ(place(preview.Slider()), slider);

    preview.Slider()->setValue(5);
    QTest::qWait(50);
    EXPECT_EQ(place(preview.Slider()), slider);
    // Another picture, another start.
    window.List()->setCurrentIndex(window.List()->model()->index(2, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.Ready(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(place(preview.Slider()), slider);
}
