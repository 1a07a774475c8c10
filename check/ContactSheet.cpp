// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContactSheet.h"

#include "FolderCheck.h"
#include "PictureArea.h"

#include <AnsiText.h>
#include <QuizNotions.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <opencv2/core.hpp>

namespace
{
using namespace SheetLayout;

// Paints a whole folder check into one image: headings on top, then a band per question with five
// picture cells, the answers and a plot. DrawContactSheet sizes the sheet and hands a single
// painter to the drawing functions, which take their places from CellX, RowY and the header's
// constants, so a column moves together with its heading. The painter's pen and font carry over
// from call to call, so each function sets its own before writing. Nothing is computed about the
// pictures here: cells, shares and difficulty come ready in each row's outline.
const QColor kPaper(250, 250, 247);
const QColor kInk(34, 34, 34);
const QColor kMuted(120, 120, 120);
const QColor kRight(20, 125, 55);
const QColor kCurve(200, 80, 20);
const QColor kMissing(70, 70, 70);

QFont Font(int pixels, bool bold = false)
{
    // Sizes are in pixels, not points, so that the text keeps fitting the fixed pixel boxes
    // whatever the screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

int SheetWidth()
{
    // CellX(5) is the place after the fifth picture cell, its gap already included, so the answers
    // column starts there.
    return CellX(5) + kAnswersWidth + kGap + kPlotWidth + kMargin;
}

// Expects three 8-bit channels in OpenCV's blue, green, red order and swaps the outer two. The
// result owns its pixels and doesn't depend on the matrix afterwards.
QImage ToQImage(const cv::Mat& bgr)
{
    QImage image(bgr.cols, bgr.rows, QImage::Format_RGB888);
    for (int y = 0; y < bgr.rows; ++y) {
        const cv::Vec3b* from = bgr.ptr<cv::Vec3b>(y);
        // Rows are addressed one by one because each side may pad its rows: QImage aligns them to
        // 4 bytes, so a 353-pixel row of 1059 bytes takes 1060.
        uchar* to = image.scanLine(y);
        for (int x = 0; x < bgr.cols; ++x) {
            to[3 * x] = from[x][2];
            to[3 * x + 1] = from[x][1];
            to[3 * x + 2] = from[x][0];
        }
    }
    return image;
}

void DrawHeadings(QPainter& painter, const std::string& title)
{
    painter.setPen(kInk);
    painter.setFont(Font(24, true));
    painter.drawText(QRect(kMargin, kMargin, SheetWidth() - 2 * kMargin, kTitleHeight),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(title));
    painter.setFont(Font(14));
    painter.setPen(kMuted);
    const int y = kMargin + kTitleHeight;
    // The order must match DrawCells: the four outline cells in their stored order, then the full
    // picture.
    const QString headings[] = {QStringLiteral("aiuto 300"), QStringLiteral("aiuto 200"),
                                QStringLiteral("aiuto 100"), QStringLiteral("aiuto 0"),
                                QStringLiteral("immagine intera")};
    for (int c = 0; c < 5; ++c)
        painter.drawText(QRect(CellX(c), y, kPictureArea.width, kHeadingHeight), Qt::AlignLeft, headings[c]);
    painter.drawText(QRect(CellX(5), y, kAnswersWidth, kHeadingHeight), Qt::AlignLeft,
                     QStringLiteral("risposte"));
    painter.drawText(QRect(CellX(5) + kAnswersWidth + kGap, y, kPlotWidth, kHeadingHeight), Qt::AlignLeft,
                     QStringLiteral("contorno visibile, da 300 a 0"));
}

void DrawCells(QPainter& painter, const QuestionRow& row, int y)
{
    // Without an outline all five cells are filled with plain grey, so the row keeps its height
    // and columns, and the message goes once, over the first cell.
    for (int c = 0; c < 5; ++c) {
        const QRect cell(CellX(c), y, kPictureArea.width, kPictureArea.height);
        if (!row.outline) {
            painter.fillRect(cell, kMissing);
            continue;
        }
        const cv::Mat& pixels = c < 4 ? row.outline->outlineCells[std::size_t(c)] : row.outline->pictureCell;
        painter.drawImage(cell.topLeft(), ToQImage(pixels));
    }
    if (!row.outline) {
        painter.setPen(Qt::white);
        painter.setFont(Font(16));
        painter.drawText(QRect(CellX(0), y, kPictureArea.width, kPictureArea.height), Qt::AlignCenter,
                         QStringLiteral("il gioco non può mostrare\nquesta immagine"));
    }
}

void DrawAnswers(QPainter& painter, const QuestionRow& row, int y)
{
    const int x = CellX(5);
    for (int i = 0; i < 3; ++i) {
        // A right answer of -1 equals no index, so then no line is marked and the note below the
        // answers appears instead.
        const bool right = i == row.rightAnswer;
        const QFont font = Font(17, right);
        painter.setFont(font);
        painter.setPen(right ? kRight : kInk);
        const QString mark = right ? QStringLiteral("✔ ") : QStringLiteral("    ");
        const QString text =
            QString::number(i + 1) + QStringLiteral(". ") + AnsiText::ToQt(row.answers[std::size_t(i)]);
        // The text is measured with the very font it is drawn in, since the bold of the right
        // answer runs wider, and cut with an ellipsis at 292 pixels.
        const QString shown = QFontMetrics(font).elidedText(mark + text, Qt::ElideRight, kAnswersWidth - 8);
        painter.drawText(QRect(x, y + 24 + 40 * i, kAnswersWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         shown);
    }
    if (row.rightAnswer < 0) {
        painter.setFont(Font(14, true));
        painter.setPen(Qt::red);
        // This is the slot of a fourth answer, 144 pixels below the row's top.
        painter.drawText(QRect(x, y + 24 + 40 * 3, kAnswersWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("nessuna risposta è esatta"));
    }
}

// Draws the frame, the scale and the grid even when there is no outline; only the curve and the
// difficulty then stay out.
void DrawPlot(QPainter& painter, const QuestionRow& row, int y)
{
    const QRect box(CellX(5) + kAnswersWidth + kGap, y, kPlotWidth, kPictureArea.height);
    painter.fillRect(box, Qt::white);
    painter.setPen(QColor(210, 210, 210));
    // An outline drawn with a one-pixel pen reaches one pixel past its rectangle, so the rectangle
    // is shrunk to stay inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The margins hold the labels: 36 pixels on the left for the percentages, 34 above for the
    // difficulty, 26 below for the thresholds. A plot 232 pixels wide remains.
    const QRect plot = box.adjusted(36, 34, -12, -26);
    painter.setFont(Font(12));
    painter.setPen(kMuted);
    for (int t : {kTopThreshold, 200, 100, 0}) {
        // The scale runs backwards, the top threshold at the left and 0 at the right. The
        // multiplication comes before the integer division: for 200 of 300, 100 * 232 / 300 gives
        // 77, while dividing first would give 0.
        const int x = plot.left() + (kTopThreshold - t) * plot.width() / kTopThreshold;
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.drawText(QRect(x - 20, plot.bottom() + 4, 40, 16), Qt::AlignHCenter, QString::number(t));
    }
    painter.drawText(QRect(box.left() + 2, plot.top() - 8, 32, 16), Qt::AlignRight, QStringLiteral("100%"));
    painter.drawText(QRect(box.left() + 2, plot.bottom() - 8, 32, 16), Qt::AlignRight, QStringLiteral("0%"));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (!row.outline)
        return;
    // Indexed by threshold, so it must hold an entry for each value from 0 to kTopThreshold;
    // ShownShares fills one per threshold, 0 included.
    const std::vector<double>& shown = row.outline->shownShare;
    QPainterPath curve;
    for (int t = kTopThreshold; t >= 0; --t) {
        // Same mapping as the grid lines but in floating point, so neighbouring thresholds, less
        // than a pixel apart, still get distinct points. A share of 0 lies on the bottom line, and
        // y falls as the share grows.
        const QPointF point(plot.left() + (kTopThreshold - t) * plot.width() / double(kTopThreshold),
                            plot.bottom() - shown[std::size_t(t)] * plot.height());
        if (t == kTopThreshold)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kCurve, 2.5));
    painter.drawPath(curve);
    // Switched off again because the same painter goes on to draw the next rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kInk);
    painter.setFont(Font(15, true));
    painter.drawText(QRect(box.left() + 8, box.top() + 6, box.width() - 16, 22), Qt::AlignLeft,
                     QStringLiteral("difficoltà %1/100").arg(row.outline->difficulty));
}

void DrawRow(QPainter& painter, const QuestionRow& row, int index)
{
    // RowY gives the top of the cells, and the title stands in the strip just above it.
    const int top = RowY(index) - kRowTitleHeight;
    painter.setPen(kInk);
    painter.setFont(Font(16, true));
    QString title = QStringLiteral("Domanda %1").arg(row.number);
    if (!row.pictureName.empty())
        title += QStringLiteral(" · ") + AnsiText::ToQt(row.pictureName);
    painter.drawText(QRect(kMargin, top, SheetWidth() - 2 * kMargin, kRowTitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    DrawCells(painter, row, RowY(index));
    DrawAnswers(painter, row, RowY(index));
    DrawPlot(painter, row, RowY(index));
}
} // namespace

namespace SheetLayout
{
int CellX(int cell)
{
    // Also valid for 5, one past the last cell, which the answers and the plot build on.
    return kMargin + cell * (kPictureArea.width + kGap);
}

int RowY(int row)
{
    // The first row's cells start at 16 + 44 + 24 + 26 = 110; each further row adds its title, the
    // picture's height and the gap.
    return kMargin + kTitleHeight + kHeadingHeight + kRowTitleHeight +
           row * (kRowTitleHeight + kPictureArea.height + kRowGap);
}
} // namespace SheetLayout

QImage DrawContactSheet(const FolderCheck& check, const std::string& title)
{
    const int rows = int(check.questions.size());
    // RowY(rows) is where one more row's cells would start; taking off that row's title and gap
    // leaves the bottom of the last cells. With no questions it gives 110 - 26 - 14 + 16 = 86,
    // just enough for the headings.
    const int height = RowY(rows) - kRowTitleHeight - kRowGap + kMargin;
    QImage sheet(SheetWidth(), height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper colour must cover it before anything is
    // drawn.
    sheet.fill(kPaper);
    QPainter painter(&sheet);
    DrawHeadings(painter, title);
    for (int r = 0; r < rows; ++r)
        DrawRow(painter, check.questions[std::size_t(r)], r);
    // Painting is finished before the image is handed out, while the painter would otherwise still
    // be active on it at the return.
    painter.end();
    return sheet;
}
