// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewPanel.h"

#include "OutlinePreview.h"
#include "PreviewCache.h"
#include "PreviewStart.h"

#include <GameArea.h>
#include <PictureArea.h>
#include <QuizNotions.h>

#include <QAction>
#include <QCheckBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QToolButton>
#include <QtConcurrent>

#include <cmath>

namespace
{
// Shows one picture at the slider's help threshold, or whole, beside a curve of how much outline
// each threshold reveals. ShowPicture starts the preparation on a worker and gives each request a
// cancel flag of its own; the result is taken only if that flag is still the one in m_cancel.
// m_path, m_cancel and m_preview together tell the state: no picture, in preparation, ready, or
// impossible to show. Show puts that state on screen, and runs at each slider or check box change
// as well as when a preparation starts or ends.
constexpr int kTop = kTopThreshold;

QPixmap PixmapOf(const cv::Mat& pixels, cv::Size area)
{
    const QImage image(pixels.data, area.width, area.height, int(pixels.step), QImage::Format_BGR888);
    return QPixmap::fromImage(image.copy());
}

struct PreparedPicture
{
    std::shared_ptr<OutlinePreview> preview;
    StartMeasure start;
};

// The start comes with the plan, made off the window's thread, which has only to show it.
PreparedPicture Prepare(const QString& path, cv::Size area, std::shared_ptr<std::atomic<bool>> cancel)
{
    PreparedPicture prepared;
    prepared.preview = SharedPreviews().Of(path.toStdString(), area, [cancel] { return !cancel->load(); });
    if (prepared.preview)
        prepared.start = prepared.preview->Start();
    return prepared;
}
// The curve in words: how much shows at a few levels of the slider.
QString CurveText(const std::vector<double>& shares)
{
    if (shares.size() != std::size_t(kTop + 1))
        return {};
    QStringList levels;
    for (const int t : {300, 200, 100, 0})
        levels << QStringLiteral("a %1 il %2%").arg(t).arg(int(std::lround(100 * shares[std::size_t(t)])));
    return QStringLiteral("Quanto contorno si vede: ") + levels.join(QStringLiteral(", "));
}

int ShownPercent(const OutlinePreview& preview, int threshold)
{
    const std::vector<double>& shares = preview.Study().shownShare;
    return threshold >= 0 && threshold < int(shares.size())
               ? int(std::lround(100 * shares[std::size_t(threshold)]))
               : 0;
}
} // namespace

RevealCurve::RevealCurve(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, sizeHint().height());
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
    // In the palette's colours, as a field's text on its ground.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRectF plot = QRectF(rect()).adjusted(1, 1, -1, -1);
    const auto x = [&plot](int t) { return plot.left() + plot.width() * (kTop - t) / kTop; };
    if (m_shares.size() == std::size_t(kTop + 1)) {
        QPainterPath curve(QPointF(x(kTop), plot.bottom()));
        for (int t = kTop; t >= 0; --t)
            curve.lineTo(x(t), plot.bottom() - plot.height() * m_shares[std::size_t(t)]);
        curve.lineTo(x(0), plot.bottom());
        painter.fillPath(curve, palette().color(QPalette::Highlight));
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.drawPath(curve);
    }
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
    painter.drawLine(QPointF(x(m_threshold), plot.top()), QPointF(x(m_threshold), plot.bottom()));
}

PreviewPanel::PreviewPanel(QWidget* parent, cv::Size area)
    : QWidget(parent), m_size(area.empty() ? GamePictureArea() : area)
{
    if (m_size.empty())
        m_size = kPictureArea;
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QLabel(this);
    m_area->setFixedSize(m_size.width, m_size.height);
    // The game's own black, the ground of every outline: a picture, not a colour of the window.
    m_area->setStyleSheet(QStringLiteral("background: black"));
    m_area->setAccessibleName(QStringLiteral("Anteprima"));
    m_showBefore = new QCheckBox(QStringLiteral("&Prima"), this);
    m_showBefore->setToolTip(QStringLiteral("L'immagine com'era prima di «Più contorno all'inizio»"));
    m_showBefore->hide();
    m_state = new QLabel(this);
    m_state->setWordWrap(true);
    // Room for the start and the one before an adjustment, beside the picture, so that the
    // slider below stays in place from one picture to the next.
    m_state->setMinimumHeight(4 * m_state->fontMetrics().lineSpacing());
    m_state->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, kTop);
    m_slider->setValue(kTop);
    m_slider->setInvertedAppearance(true);
    // The keys go the way the thumb goes: right lowers the threshold, as it moves right.
    m_slider->setInvertedControls(true);
    m_slider->installEventFilter(this);
    m_slider->setAccessibleName(QStringLiteral("Aiuto"));
    m_slider->setToolTip(QStringLiteral("L'aiuto: a 300 il giocatore vede solo i contorni più forti"));
    m_value = new QLabel(this);
    // As wide as 300 always, so that the slider keeps its width as the value's digits go.
    m_value->setText(QString::number(kTop));
    m_value->setFixedWidth(m_value->sizeHint().width());
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_full = new QCheckBox(QStringLiteral("Immagine &intera"), this);
    m_full->setToolTip(QStringLiteral("L'immagine intera, come il giocatore la vede dopo GO"));
    m_curve = new RevealCurve(this);
    m_curve->setToolTip(QStringLiteral("Quanto contorno si vede, da 300 (a sinistra) a 0"));
    m_curve->setAccessibleName(QStringLiteral("Curva del contorno"));
    m_difficulty = new QLabel(this);
    m_difficulty->setToolTip(QStringLiteral("0: si vede tutto a 300; 100: niente prima di 0"));
    // One line even while the picture is being prepared: the command below stays in place.
    m_difficulty->setMinimumHeight(m_difficulty->fontMetrics().height());
    m_commands = new QHBoxLayout;
    m_commands->addStretch(1);
    auto* shown = new QHBoxLayout;
    shown->addWidget(m_full);
    shown->addWidget(m_showBefore);
    shown->addStretch(1);
    // The picture area beside one narrow column, the curve low and the longer words in
    // tooltips: the window stays low and narrow enough for a laptop.
    layout->addWidget(m_area, 0, 0, 7, 1, Qt::AlignTop);
    layout->addWidget(m_state, 0, 1, 1, 3);
    auto* help = new QLabel(QStringLiteral("&Aiuto:"), this);
    help->setBuddy(m_slider);
    layout->addWidget(help, 1, 1);
    layout->addWidget(m_slider, 1, 2);
    layout->addWidget(m_value, 1, 3);
    layout->addLayout(shown, 2, 1, 1, 3);
    layout->addWidget(m_curve, 3, 1, 1, 3);
    layout->addWidget(m_difficulty, 4, 1, 1, 3);
    layout->addLayout(m_commands, 5, 1, 1, 3);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);
    connect(m_slider, &QSlider::valueChanged, this, &PreviewPanel::Show);
    connect(m_full, &QCheckBox::toggled, this, &PreviewPanel::Show);
    connect(m_showBefore, &QCheckBox::toggled, this, &PreviewPanel::Show);
    Show();
}

void PreviewPanel::AddStartCommand(QAction* command)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached with Tab as any button beside it, right after the boxes above it rather than
    // after the whole window, where it was made.
    button->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_full, m_showBefore);
    setTabOrder(m_showBefore, button);
    m_commands->insertWidget(m_commands->count() - 1, button);
}

void PreviewPanel::KeepAsBefore()
{
    if (!m_preview || !m_startMeasure)
        return;
    m_before = Before{QString(), m_preview, *m_startMeasure};
}

PreviewPanel::~PreviewPanel()
{
    // The worker may outlive the panel. It holds the flag and no pointer to the panel, and gives
    // up the next time it asks.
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
    m_startMeasure.reset();
    // The before belongs to its adjusted copy alone; another picture, or the original
    // brought back by an undo, lets it go.
    if (m_before && m_before->of.isEmpty() && !path.isEmpty())
        m_before->of = path;
    else if (m_before && m_before->of != path)
        m_before.reset();
    m_showBefore->setChecked(false);
    m_showBefore->setVisible(m_before.has_value());
    m_curve->SetShares({});
    m_curve->setAccessibleDescription(m_curve->toolTip());
    m_difficulty->clear();
    if (!path.isEmpty()) {
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        m_cancel = cancel;
        auto* watcher = new QFutureWatcher<PreparedPicture>(this);
        connect(watcher, &QFutureWatcher<PreparedPicture>::finished, this, [this, watcher, cancel] {
            watcher->deleteLater();
            if (cancel->load() || m_cancel != cancel)
                return;
            m_cancel.reset();
            const PreparedPicture prepared = watcher->result();
            m_preview = prepared.preview;
            if (m_preview) {
                m_startMeasure = prepared.start;
                m_curve->SetShares(m_preview->Study().shownShare);
                m_difficulty->setText(
                    QStringLiteral("Difficoltà: %1 su 100").arg(m_preview->Study().difficulty));
                m_curve->setAccessibleDescription(CurveText(m_preview->Study().shownShare) + ". " +
                                                  m_difficulty->text());
            }
            Show();
            emit Prepared();
        });
        watcher->setFuture(QtConcurrent::run(Prepare, path, m_size, cancel));
    }
    Show();
}

void PreviewPanel::PrepareAhead(const QStringList& paths)
{
    std::vector<std::string> files;
    for (const QString& path : paths)
        if (!path.isEmpty())
            files.push_back(path.toStdString());
    SharedPreviews().PrepareAhead(std::move(files), m_size);
}

void PreviewPanel::Show()
{
    const int threshold = m_slider->value();
    m_value->setText(QString::number(threshold));
    m_curve->SetThreshold(threshold);
    if (!m_preview) {
        m_area->clear();
        m_area->setAccessibleDescription(QStringLiteral("vuota"));
        m_state->setFont(QFont());
        m_state->setText(m_path.isEmpty() ? QStringLiteral("Nessuna immagine")
                         : m_cancel       ? QStringLiteral("Preparazione dell'immagine…")
                                          : QStringLiteral("Il gioco non può mostrare questa immagine"));
        return;
    }
    ShowStart();
    OutlinePreview& shown = m_before && m_showBefore->isChecked() ? *m_before->preview : *m_preview;
    m_area->setPixmap(PixmapOf(m_full->isChecked() ? shown.Full() : shown.At(threshold), m_size));
    m_area->setAccessibleDescription(
        m_full->isChecked() ? QStringLiteral("l'immagine intera, come dopo GO")
                            : QStringLiteral("il contorno che il giocatore vede con l'aiuto a %1, "
                                             "dove se ne vede il %2%")
                                  .arg(threshold)
                                  .arg(ShownPercent(shown, threshold)));
}

// Home is the slider's left end, where the player starts, as the thumb shows it.
bool PreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            m_slider->setValue(key == Qt::Key_Home ? m_slider->maximum() : m_slider->minimum());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// How the player starts, and how it was before the adjustment; black stands out, as the
// list's mark does.
void PreviewPanel::ShowStart()
{
    QString text = StartText(*m_startMeasure);
    if (m_before) {
        const QString before = StartText(m_before->start);
        text += QStringLiteral("\nPrima della regolazione: ") + before.left(1).toLower() + before.mid(1);
    }
    m_state->setText(text);
    // Bold in the palette's own text: a colour of its own would not read on every desktop.
    QFont font;
    font.setBold(!m_startMeasure->StartsWell());
    m_state->setFont(font);
}
