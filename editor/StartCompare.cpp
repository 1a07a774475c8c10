// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartCompare.h"

#include <PictureArea.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace
{
// Shows two pictures side by side in a dialog and lets the user take the copy or cancel. The
// constructor passes both through PictureLabel with the same area, so they are drawn under equal
// conditions, and keeps the labels for the accessors. The choice comes back only as the dialog's
// result, accepted or rejected; nothing here writes a file.
QLabel* PictureLabel(const cv::Mat& picture, cv::Size area, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const cv::Mat shown = AsInPictureArea(picture, area);
    // The QImage only borrows the pixels of shown, which goes away on return, so copy() gives it
    // its own. The step is passed because QImage otherwise expects rows padded to 4 bytes: three
    // pixels take 9 bytes in a packed Mat, not 12.
    label->setPixmap(QPixmap::fromImage(
        QImage(shown.data, shown.cols, shown.rows, int(shown.step), QImage::Format_BGR888).copy()));
    label->setFixedSize(area.width, area.height);
    return label;
}
} // namespace

StartCompare::StartCompare(const cv::Mat& original, const cv::Mat& copy, cv::Size area, const QString& how,
                           QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Più contorno all'inizio"));
    auto* layout = new QGridLayout(this);
    auto* said = new QLabel(
        QStringLiteral("La copia (%1) mostra più contorno all'inizio, ma cambia anche l'immagine che i bambini "
                       "vedono intera, quando abbassano l'aiuto o dopo la risposta: a sinistra l'originale, a "
                       "destra la copia. L'originale non cambia.")
            .arg(how),
        this);
    // Without wrapping, the label would ask for the whole paragraph on one line and stretch the
    // dialog.
    said->setWordWrap(true);
    layout->addWidget(said, 0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("L'originale"), this), 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("La copia, come la vedranno i bambini"), this), 1, 1);
    m_original = PictureLabel(original, area, this);
    m_copy = PictureLabel(copy, area, this);
    m_original->setAccessibleName(QStringLiteral("L'originale"));
    m_copy->setAccessibleName(QStringLiteral("La copia"));
    layout->addWidget(m_original, 2, 0);
    layout->addWidget(m_copy, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Usa la copia"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The button box only emits signals; these connections are what close the dialog with a
    // result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 3, 0, 1, 2);
}
