// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewPanel.h"

#include "OutlinePreview.h"
#include "PreviewCache.h"

#include <PictureArea.h>
#include <QuizNotions.h>

#include <QCheckBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QtConcurrent>

namespace
{
constexpr int kTop = kTopThreshold;

QPixmap PixmapOf(const cv::Mat& area)
{
    const QImage image(area.data, kPictureArea.width, kPictureArea.height, int(area.step),
                       QImage::Format_BGR888);
    return QPixmap::fromImage(image.copy());
}

std::shared_ptr<OutlinePreview> Prepare(const QString& path, std::shared_ptr<std::atomic<bool>> cancel)
{
    return SharedPreviews().Of(path.toStdString(), kPictureArea, [cancel] { return !cancel->load(); });
}
} // namespace

RevealCurve::RevealCurve(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(sizeHint());
}

void RevealCurve::SetShares(std::vector<double> shownShare)
{
    m_shares = std::move(shownShare);
    update();
}

void RevealCurve::SetThreshold(int threshold)
{
    m_threshold = threshold;
    update();
}

// Left is 300, where the player starts; right is 0, where everything shows.
void RevealCurve::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRectF plot = QRectF(rect()).adjusted(1, 1, -1, -1);
    const auto x = [&plot](int t) { return plot.left() + plot.width() * (kTop - t) / kTop; };
    if (m_shares.size() == std::size_t(kTop + 1)) {
        QPainterPath curve(QPointF(x(kTop), plot.bottom()));
        for (int t = kTop; t >= 0; --t)
            curve.lineTo(x(t), plot.bottom() - plot.height() * m_shares[std::size_t(t)]);
        curve.lineTo(x(0), plot.bottom());
        painter.fillPath(curve, QColor(70, 160, 90));
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(x(m_threshold), plot.top()), QPointF(x(m_threshold), plot.bottom()));
}

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QLabel(this);
    m_area->setFixedSize(kPictureArea.width, kPictureArea.height);
    m_area->setStyleSheet(QStringLiteral("background: black"));
    m_state = new QLabel(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, kTop);
    m_slider->setValue(kTop);
    m_slider->setInvertedAppearance(true);
    m_slider->setToolTip(QStringLiteral("L'aiuto: a 300 il giocatore vede solo i contorni più forti"));
    m_value = new QLabel(this);
    m_full = new QCheckBox(QStringLiteral("Immagine &intera"), this);
    m_curve = new RevealCurve(this);
    m_difficulty = new QLabel(this);
    // The picture area beside its controls: the window stays low enough for a laptop.
    m_difficulty->setWordWrap(true);
    m_state->setWordWrap(true);
    layout->addWidget(m_area, 0, 0, 7, 1, Qt::AlignTop);
    layout->addWidget(m_state, 0, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Aiuto:"), this), 1, 1);
    layout->addWidget(m_slider, 1, 2);
    layout->addWidget(m_value, 1, 3);
    layout->addWidget(m_full, 2, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Quanto contorno si vede, da 300 a 0:"), this), 3, 1, 1, 3);
    layout->addWidget(m_curve, 4, 1, 1, 3);
    layout->addWidget(m_difficulty, 5, 1, 1, 3);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);
    connect(m_slider, &QSlider::valueChanged, this, &PreviewPanel::Show);
    connect(m_full, &QCheckBox::toggled, this, &PreviewPanel::Show);
    Show();
}

PreviewPanel::~PreviewPanel()
{
    if (m_cancel)
        m_cancel->store(true);
}

void PreviewPanel::ShowPicture(const QString& path)
{
    if (path == m_path && (m_preview || m_cancel))
        return;
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    m_path = path;
    m_preview.reset();
    m_curve->SetShares({});
    m_difficulty->clear();
    if (!path.isEmpty()) {
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        m_cancel = cancel;
        auto* watcher = new QFutureWatcher<std::shared_ptr<OutlinePreview>>(this);
        connect(watcher, &QFutureWatcher<std::shared_ptr<OutlinePreview>>::finished, this,
                [this, watcher, cancel] {
                    watcher->deleteLater();
                    if (cancel->load() || m_cancel != cancel)
                        return;
                    m_cancel.reset();
                    m_preview = watcher->result();
                    if (m_preview) {
                        m_curve->SetShares(m_preview->Study().shownShare);
                        m_difficulty->setText(
                            QStringLiteral("Difficoltà: %1 su 100 (0: si vede tutto a 300; 100: niente "
                                           "prima di 0)")
                                .arg(m_preview->Study().difficulty));
                    }
                    Show();
                    emit Prepared();
                });
        watcher->setFuture(QtConcurrent::run(Prepare, path, cancel));
    }
    Show();
}

void PreviewPanel::PrepareAhead(const QStringList& paths)
{
    std::vector<std::string> files;
    for (const QString& path : paths)
        if (!path.isEmpty())
            files.push_back(path.toStdString());
    SharedPreviews().PrepareAhead(std::move(files), kPictureArea);
}

void PreviewPanel::Show()
{
    const int threshold = m_slider->value();
    m_value->setText(QString::number(threshold));
    m_curve->SetThreshold(threshold);
    if (!m_preview) {
        m_area->clear();
        m_state->setText(m_path.isEmpty() ? QStringLiteral("Nessuna immagine")
                         : m_cancel       ? QStringLiteral("Preparazione dell'immagine…")
                                          : QStringLiteral("Il gioco non può mostrare questa immagine"));
        return;
    }
    m_state->setText(m_full->isChecked() ? QStringLiteral("L'immagine intera, come dopo GO")
                                         : QStringLiteral("Il contorno come lo vede il giocatore"));
    m_area->setPixmap(PixmapOf(m_full->isChecked() ? m_preview->Full() : m_preview->At(threshold)));
}
