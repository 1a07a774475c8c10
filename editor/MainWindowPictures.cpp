// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures put into the quiz: chosen or dropped, one for a question or several as new
// questions, copied one after another in the order given.

#include "MainWindow.h"

#include "PictureImport.h"
#include "PreviewPanel.h"
#include "QuestionList.h"
#include "QuestionPanel.h"
#include "ShapeDialog.h"
#include "ShapedCopy.h"
#include "StartCompare.h"
#include "StartCopy.h"

#include <PictureArea.h>
#include <PictureReader.h>

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QtConcurrent>

namespace
{
// Pictures pass through m_queue in two stages. Enqueue checks a file and settles any resize with
// the author; ImportNext takes the front entry, has a worker copy it, and enters it in the
// document once the worker is done. An entry carries the row of the question to change, or a
// negative number for a new question. m_copying is set while a copy runs and makes ImportNext
// return at once, so it may be called after any enqueueing; the handler of a finished copy calls
// it again, which drains the queue.
QString SizeText(cv::Size size)
{
    return QStringLiteral("%1×%2").arg(size.width).arg(size.height);
}
} // namespace

namespace
{
const char kBackgroundKey[] = "immagini/sfondo";
} // namespace

QColor MainWindow::TransparentBackground() const
{
    const QColor chosen(QSettings().value(kBackgroundKey).toString());
    return chosen.isValid() ? chosen : QColor(Qt::white);
}

void MainWindow::SetTransparentBackground(const QColor& colour)
{
    QSettings().setValue(kBackgroundKey, colour.name());
}

// Asked once and kept: the colour a teacher's pictures are laid on is hers, not a picture's.
void MainWindow::ChooseTransparentBackground()
{
    const QColor colour = QColorDialog::getColor(TransparentBackground(), this,
                                                 QStringLiteral("Sfondo delle immagini trasparenti"));
    if (!colour.isValid())
        return;
    SetTransparentBackground(colour);
    statusBar()->showMessage(
        QStringLiteral(
            "Le parti trasparenti delle prossime immagini messe nel quiz avranno questo colore, %1")
            .arg(colour.name()),
        8000);
}

QString PictureFilter()
{
    return QStringLiteral("Immagini (*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.jp2 *.pbm *.pgm *.ppm *.ras "
                          "*.webp *.heic *.heif *.avif *.gif);;Tutti i file (*)");
}

void MainWindow::ChoosePictures(bool asNewQuestions)
{
    if (!m_document.IsOpen())
        return;
    const QStringList paths =
        QFileDialog::getOpenFileNames(this,
                                      asNewQuestions ? QStringLiteral("Immagini delle nuove domande")
                                                     : QStringLiteral("Immagine della domanda"),
                                      QString(), PictureFilter());
    AddPictures(asNewQuestions ? -1 : CurrentQuestion(), paths);
}

void MainWindow::AddPictures(int question, const QStringList& paths)
{
    if (!m_document.IsOpen() || paths.isEmpty())
        return;
    if (paths.size() == 1 && question >= 0 && question < m_questions->rowCount()) {
        bool resizeAll = false;
        if (Enqueue(question, paths.front(), false, resizeAll))
            ImportNext();
        return;
    }
    int room = kQuestionsInAQuiz - m_questions->rowCount();
    for (const PendingPicture& pending : m_queue)
        room -= pending.question < 0 ? 1 : 0;
    if (room < paths.size()) {
        const QStringList left = paths.mid(std::max(room, 0));
        QStringList names;
        for (const QString& path : left)
            names << QFileInfo(path).fileName();
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Il gioco legge dieci domande: %1. Restano fuori: %2.")
                                     .arg(room <= 0 ? QStringLiteral("il quiz le ha già tutte")
                                                    : QStringLiteral("c'è posto per altre %1").arg(room),
                                          names.join(QStringLiteral(", "))));
    }
    bool resizeAll = false;
    m_shapeForTheRest.reset();
    for (int i = 0; i < std::min<int>(room, paths.size()); ++i)
        if (!Enqueue(-1, paths[i], i + 1 < std::min<int>(room, paths.size()), resizeAll))
            break;
    ImportNext();
}

// The gate reads only the header, at once, and a camera photo is offered a smaller copy
// that covers the game's picture area as the preview shows it, as the start copy does.
// False when the author cancels, which stops the pictures still to come as well.
bool MainWindow::Enqueue(int question, const QString& path, bool more, bool& resizeAll)
{
    const cv::Size area = m_preview->AreaSize();
    const PictureOffer offer = OfferPicture(path.toStdString(), area);
    if (!offer.refusal.empty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1: %2").arg(path, QString::fromStdString(offer.refusal)));
        return true;
    }
    // A copy with the area's shape is made at the area's size too: no second question.
    std::optional<ShapeChoice> shape;
    if (NeedsShaping(offer.size, area)) {
        const std::optional<std::optional<ShapeChoice>> chosen = AskShape(path, area, more);
        if (!chosen)
            return false;
        shape = *chosen;
        if (shape) {
            m_queue.push_back({question, path, std::nullopt, shape, false});
            return true;
        }
    }
    std::optional<cv::Size> resize;
    if (offer.suggested) {
        QMessageBox::StandardButton answer = QMessageBox::Yes;
        if (m_resizeAnswer)
            answer = *m_resizeAnswer ? QMessageBox::Yes : QMessageBox::No;
        else if (!resizeAll)
            answer = QMessageBox::question(
                this, windowTitle(),
                (offer.tooLarge
                     ? QStringLiteral(
                           "%4: l'immagine è di %1, troppo grande perché il gioco la disegni. "
                           "Mettere nel quiz una copia di %3, per l'area del gioco (%2)? L'originale "
                           "non cambia.")
                     : QStringLiteral(
                           "%4: l'immagine è di %1, molto più grande dell'area del gioco (%2): ridotta "
                           "nell'area, il suo contorno si assottiglia e resta nero a lungo. Mettere nel "
                           "quiz una copia di %3? L'originale non cambia."))
                    .arg(SizeText(offer.size), SizeText(area), SizeText(*offer.suggested),
                         QFileInfo(path).fileName()),
                QMessageBox::Yes | (more ? QMessageBox::YesToAll : QMessageBox::NoButton) |
                    (offer.tooLarge ? QMessageBox::NoButton : QMessageBox::No) | QMessageBox::Cancel,
                QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return false;
        resizeAll = resizeAll || answer == QMessageBox::YesToAll;
        if (answer != QMessageBox::No)
            resize = offer.suggested;
        // Whole, the game would leave its area empty.
        else if (offer.tooLarge)
            return true;
    }
    m_queue.push_back({question, path, resize, std::nullopt, offer.tooLarge});
    return true;
}

// Nothing when the author cancels; a copy's shape, or nothing for the picture as it is.
std::optional<std::optional<ShapeChoice>> MainWindow::AskShape(const QString& path, cv::Size area, bool more)
{
    if (m_shapeAnswer == ShapeAnswer::AsItIs)
        return std::optional<ShapeChoice>();
    if (m_shapeAnswer == ShapeAnswer::Bands)
        return std::optional<ShapeChoice>(ShapeChoice{});
    if (m_shapeForTheRest)
        return *m_shapeForTheRest;
    const QColor background = TransparentBackground();
    const ImportSource read = ReadForShaping(
        path.toStdString(), cv::Scalar(background.blue(), background.green(), background.red()));
    if (read.picture.empty())
        return std::optional<ShapeChoice>();
    ShapeDialog dialog(read.picture, area, QFileInfo(path).fileName(), this);
    auto* rest = new QCheckBox(QStringLiteral("Lo stesso per le &altre immagini scelte"), &dialog);
    rest->setChecked(true);
    rest->setVisible(more);
    dialog.layout()->addWidget(rest);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (more && rest->isChecked())
        m_shapeForTheRest = dialog.Choice();
    return dialog.Choice();
}

// Copying, and resizing a camera photo, go to a worker so that the window stays free;
// one at a time, so that the questions come in the order given.
void MainWindow::ImportNext()
{
    if (m_copying || m_queue.empty())
        return;
    const PendingPicture next = m_queue.front();
    m_queue.pop_front();
    m_copying = true;
    statusBar()->showMessage(QStringLiteral("Copia di %1…").arg(QFileInfo(next.path).fileName()));
    auto* watcher = new QFutureWatcher<ImportedPicture>(this);
    connect(watcher, &QFutureWatcher<ImportedPicture>::finished, this, [this, watcher, next] {
        watcher->deleteLater();
        m_copying = false;
        const ImportedPicture imported = watcher->result();
        if (!imported.error.empty()) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(imported.error));
        } else {
            m_document.NoteImported(imported.name);
            statusBar()->showMessage(
                QStringLiteral("Immagine messa nel quiz come %1").arg(QString::fromStdString(imported.name)),
                5000);
            int row = next.question;
            if (row >= 0 && row < m_questions->rowCount())
                m_document.SetPicture(row, imported.name);
            else
                row = m_document.AddQuestion(imported.name);
            if (row >= 0) {
                SelectQuestion(row);
                m_panel->Answer(0)->setFocus();
            }
        }
        ImportNext();
    });
    const QColor background = TransparentBackground();
    const cv::Scalar ground(background.blue(), background.green(), background.red());
    if (next.shape || next.tooLarge)
        watcher->setFuture(QtConcurrent::run(ImportShaped, next.path.toStdString(),
                                             m_document.ConfigFolder().toStdString(), m_preview->AreaSize(),
                                             next.shape, ground));
    else
        watcher->setFuture(QtConcurrent::run(ImportPicture, next.path.toStdString(),
                                             m_document.ConfigFolder().toStdString(), next.resize, ground));
}

// Enabled only on a picture prepared for the preview whose start the author should mend,
// as the player will see it; the copy is made for the same area.
void MainWindow::UpdateStartCommand()
{
    if (m_moreOutline == nullptr)
        return;
    const int question = CurrentQuestion();
    const auto& start = m_preview->Start();
    const bool shown = question >= 0 && m_preview->Ready() && !m_preview->Path().isEmpty() &&
                       m_preview->Path() == m_questions->PicturePath(question);
    m_moreOutline->setEnabled(m_document.IsOpen() && !m_adjusting && shown && start && !start->StartsWell());
}

// The author sees the whole picture the children will see beside the original before the
// copy goes on the question; a copy refused leaves Config.
bool MainWindow::TakeStartCopy(const QString& source, const QString& copy, const QString& how)
{
    const QString path = QDir(m_document.ConfigFolder()).filePath(copy);
    bool take = m_startCopyAnswer.value_or(true);
    if (!m_startCopyAnswer) {
        const cv::Mat original = ReadForImport(source.toStdString()).picture;
        const cv::Mat adjusted = ReadPicture(path.toStdString());
        if (!original.empty() && !adjusted.empty()) {
            StartCompare compare(original, adjusted, m_preview->AreaSize(), how, this);
            take = compare.exec() == QDialog::Accepted;
        }
    }
    if (!take) {
        QFile::remove(path);
        statusBar()->showMessage(QStringLiteral("La domanda resta con l'immagine originale"), 5000);
    }
    return take;
}

// A 12 MP photo takes seconds to adjust: the copy is made off the window's thread, and the
// question takes it only if it still holds the picture it was made from.
void MainWindow::MoreOutlineAtStart()
{
    const int question = CurrentQuestion();
    if (!m_moreOutline->isEnabled() || question < 0)
        return;
    const QString source = m_preview->Path();
    const std::string before = m_document.Current().questions[std::size_t(question)].picture;
    m_adjusting = true;
    UpdateStartCommand();
    statusBar()->showMessage(
        QStringLiteral("Copia con più contorno di %1…").arg(QFileInfo(source).fileName()));
    auto* watcher = new QFutureWatcher<StartCopy>(this);
    connect(watcher, &QFutureWatcher<StartCopy>::finished, this, [this, watcher, question, source, before] {
        watcher->deleteLater();
        m_adjusting = false;
        const StartCopy copy = watcher->result();
        if (!copy.error.empty()) {
            UpdateStartCommand();
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("Nessuna copia con più contorno: %1.")
                                         .arg(QString::fromStdString(copy.error)));
            return;
        }
        m_document.NoteImported(copy.name);
        const auto& questions = m_document.Current().questions;
        if (question >= int(questions.size()) || questions[std::size_t(question)].picture != before ||
            !TakeStartCopy(source, QString::fromStdString(copy.name), QString::fromStdString(copy.how))) {
            UpdateStartCommand();
            return;
        }
        if (m_preview->Path() == source)
            m_preview->KeepAsBefore();
        m_document.SetPicture(question, copy.name);
        statusBar()->showMessage(
            QStringLiteral("Nella domanda %1 ora c'è %2 (%3), anche nell'immagine che i bambini vedono intera; "
                           "l'originale non cambia. Annulla la riporta com'era.")
                .arg(question + 1)
                .arg(QString::fromStdString(copy.name), QString::fromStdString(copy.how)),
            10000);
    });
    watcher->setFuture(QtConcurrent::run(MakeStartCopy, source.toStdString(),
                                         m_document.ConfigFolder().toStdString(), m_preview->AreaSize()));
}
