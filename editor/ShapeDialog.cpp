// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShapeDialog.h"

#include <PictureArea.h>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace
{
// Lets the author choose how a picture gets the area's shape and shows the result at once. Each
// click on a choice or move of the slider leads to Show, which asks Choice for the current state,
// shapes a reduced picture with ShapeToArea and draws it as the game would. The dialog writes no
// file: its caller reads Choice afterwards. The slider's whole steps, 0 to kPlaceSteps, stand for
// a place from 0 to 1.
constexpr int kPlaceSteps = 100;

QString SizeText(cv::Size size)
{
    return QStringLiteral("%1×%2").arg(size.width).arg(size.height);
}

// A photo of many megapixels is reduced first: the preview needs the area's pixels only.
cv::Mat Reduced(const cv::Mat& picture, cv::Size area)
{
    // The larger ratio wins, so both sides keep about twice the area's pixels or more. For an area
    // of 400×300, a picture of 3200×1200 gives 0.25 and 0.5, and becomes 1600×600.
    const double scale =
        std::max(double(area.width) * 2 / picture.cols, double(area.height) * 2 / picture.rows);
    // An unreduced picture shares its pixels with the caller's Mat.
    if (scale >= 1.0)
        return picture;
    cv::Mat small;
    cv::resize(picture, small,
               cv::Size(std::max(1, int(picture.cols * scale)), std::max(1, int(picture.rows * scale))), 0, 0,
               cv::INTER_AREA);
    return small;
}
} // namespace

ShapeDialog::ShapeDialog(const cv::Mat& picture, cv::Size area, const QString& name, QWidget* parent)
    : QDialog(parent), m_picture(Reduced(picture, area)), m_area(area)
{
    setWindowTitle(QStringLiteral("La forma dell'immagine"));
    auto* layout = new QVBoxLayout(this);
    // The size told is that of the picture passed in, since m_picture may be reduced. The three
    // texts are put in by one arg call, so a "%2" in the file's name stays as it is.
    auto* said = new QLabel(
        QStringLiteral(
            "%1 è di %2: il gioco la stira per riempire l'area di %3, e i bambini la vedrebbero "
            "schiacciata. Una copia con la forma dell'area la mostra com'è; l'originale non cambia.")
            .arg(name, SizeText(picture.size()), SizeText(area)),
        this);
    said->setWordWrap(true);
    layout->addWidget(said);
    m_preview = new QLabel(this);
    m_preview->setFixedSize(area.width, area.height);
    m_preview->setToolTip(QStringLiteral("L'area dell'immagine come la vedranno i bambini"));
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    m_bands = new QRadioButton(QStringLiteral("Copia intera, con &bande del colore del bordo"), this);
    m_crop = new QRadioButton(QStringLiteral("Copia &ritagliata:"), this);
    m_asItIs = new QRadioButton(QStringLiteral("L'immagine &com'è, schiacciata nel gioco"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {m_bands, m_crop, m_asItIs})
        group->addButton(button);
    m_bands->setChecked(true);
    m_place = new QSlider(Qt::Horizontal, this);
    m_place->setRange(0, kPlaceSteps);
    // Set before valueChanged is connected: afterwards it would select the crop in place of the
    // bands.
    m_place->setValue(kPlaceSteps / 2);
    m_place->setAccessibleName(QStringLiteral("Posizione del ritaglio"));
    m_place->setToolTip(QStringLiteral("Sposta il ritaglio nell'immagine"));
    layout->addWidget(m_bands);
    auto* crop = new QHBoxLayout;
    crop->addWidget(m_crop);
    crop->addWidget(m_place, 1);
    layout->addLayout(crop);
    layout->addWidget(m_asItIs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Metti nel quiz"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, [this] { Show(); });
    // Moving the crop chooses it.
    connect(m_place, &QSlider::valueChanged, this, [this] {
        // setChecked does not emit buttonClicked, so the preview is redrawn here explicitly.
        m_crop->setChecked(true);
        Show();
    });
    Show();
}

// Nothing means the picture as it is, not a cancelled dialog; the dialog's result tells that. The
// place is filled in for bands too, where ShapeToArea does not use it.
std::optional<ShapeChoice> ShapeDialog::Choice() const
{
    if (m_asItIs->isChecked())
        return std::nullopt;
    return ShapeChoice{m_crop->isChecked() ? Shaping::Crop : Shaping::Bands,
                       double(m_place->value()) / kPlaceSteps};
}

// What the game shows: the copy, or the picture, stretched into the whole area.
void ShapeDialog::Show()
{
    const std::optional<ShapeChoice> choice = Choice();
    const cv::Mat shown =
        AsInPictureArea(choice ? ShapeToArea(m_picture, m_area, *choice) : m_picture, m_area);
    // The QImage only borrows the pixels of shown, so copy() gives it its own before shown goes
    // away. The step is passed because rows may be padded, and BGR is OpenCV's channel order.
    m_preview->setPixmap(QPixmap::fromImage(
        QImage(shown.data, shown.cols, shown.rows, int(shown.step), QImage::Format_BGR888).copy()));
}
