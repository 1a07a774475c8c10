// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuestionList.h"

#include "AnswerText.h"
#include "QuizDocument.h"
#include "Thumbnails.h"

#include <DataFolder.h>
#include <Findings.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QUrl>

namespace
{
const char kQuestionMime[] = "application/x-sagomario-question";

// The warning sign in the thumbnail's corner, where the eye finds it down the list.
void MarkBlackStart(QImage& thumbnail)
{
    const int side = thumbnail.height() / 2;
    const QPixmap sign = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side);
    QPainter painter(&thumbnail);
    painter.drawPixmap(thumbnail.width() - side - 2, thumbnail.height() - side - 2, sign);
}
} // namespace

std::map<int, QString> BlackStarts(const std::vector<Finding>& findings)
{
    std::map<int, QString> starts;
    for (const Finding& finding : findings) {
        // The checker's "almost black" of a few lit pixels is left out: an outline small
        // but whole starts well enough, as the start copy judges it.
        if (finding.kind == FindingKind::BlackStart && finding.question &&
            starts.count(*finding.question) == 0)
            starts[*finding.question] = QString::fromStdString(finding.text);
    }
    return starts;
}

QuestionList::QuestionList(QuizDocument& document, Thumbnails& thumbnails, QObject* parent)
    : QAbstractListModel(parent), m_document(document), m_thumbnails(thumbnails)
{
    connect(&m_document, &QuizDocument::Changed, this, &QuestionList::Refresh);
    connect(&m_thumbnails, &Thumbnails::Ready, this, [this] {
        // The icons of the whole list are announced as changed, whichever thumbnail is ready. An
        // empty list has no last index to name.
        if (m_rows > 0)
            emit dataChanged(index(0), index(m_rows - 1), {Qt::DecorationRole});
    });
    Refresh();
}

// Same number of rows: the view keeps its selection; otherwise it starts afresh.
void QuestionList::Refresh()
{
    const int rows = int(m_document.Current().questions.size());
    if (rows == m_rows) {
        if (rows > 0)
            emit dataChanged(index(0), index(rows - 1));
        return;
    }
    // The count changes between the two calls, as a model reset requires: the views must not see a
    // new row count before they are told.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void QuestionList::SetBlackStarts(std::map<int, QString> findings)
{
    if (findings == m_blackStarts)
        return;
    m_blackStarts = std::move(findings);
    if (m_rows > 0)
        emit dataChanged(index(0), index(m_rows - 1),
                         {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

int QuestionList::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is a question, has no rows beneath it.
    return parent.isValid() ? 0 : m_rows;
}

QString QuestionList::PicturePath(int question) const
{
    // at() throws for a row outside the quiz, so the caller must pass an existing question.
    const std::string& name = m_document.Current().questions.at(std::size_t(question)).picture;
    const DataFolder::FoundPath found = DataFolder::FindIn(m_document.Folder().toStdString(), name);
    const bool there =
        found.match == DataFolder::NameMatch::Exact || found.match == DataFolder::NameMatch::Fallback;
    return there ? QString::fromStdString(found.path) : QString();
}

QVariant QuestionList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const Question& question = m_document.Current().questions[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        const QString right =
            question.right >= 0 ? FromCatalogue(question.Correct()) : QStringLiteral("(nessuna esatta)");
        return QStringLiteral("%1. %2\n%3").arg(index.row() + 1).arg(right, FromCatalogue(question.picture));
    }
    // A question with no right answer stands out until one is chosen, in bold: a colour of
    // its own would vanish on some desktop's palette, and its words say it anyway.
    if (role == Qt::FontRole && question.right < 0) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::DecorationRole) {
        const QString path = PicturePath(index.row());
        QImage thumbnail = path.isEmpty() ? QImage() : m_thumbnails.Of(path);
        if (thumbnail.isNull()) {
            thumbnail = QImage(Thumbnails::kWidth, Thumbnails::kHeight, QImage::Format_RGB32);
            thumbnail.fill(Qt::black);
        }
        if (StartsBlack(index.row())) {
            thumbnail = thumbnail.convertToFormat(QImage::Format_RGB32);
            MarkBlackStart(thumbnail);
        }
        return QPixmap::fromImage(thumbnail);
    }
    // The thumbnail's warning sign, for those who hear the list rather than see it.
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) && StartsBlack(index.row()))
        return QStringLiteral("%1.\n«Più contorno all'inizio» ne fa una copia con più contrasto.")
            .arg(m_blackStarts.at(index.row()));
    return {};
}

Qt::ItemFlags QuestionList::flags(const QModelIndex& index) const
{
    // The invalid index accepts drops too: it stands for the space between and below the
    // questions.
    const Qt::ItemFlags flags = QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

Qt::DropActions QuestionList::supportedDropActions() const
{
    // Copy is there for files, which are dragged in from other programs and stay where they are;
    // Move is for reordering.
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList QuestionList::mimeTypes() const
{
    return {kQuestionMime, QStringLiteral("text/uri-list")};
}

QMimeData* QuestionList::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // Only the first index is carried, so a drag moves one question.
    data->setData(kQuestionMime, QByteArray::number(indexes.front().row()));
    return data;
}

bool QuestionList::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return data->hasFormat(kQuestionMime) || data->hasUrls();
}

// The move is done here, as one undo step, and false is returned so that the view takes
// nothing away afterwards.
bool QuestionList::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                const QModelIndex& parent)
{
    if (data->hasFormat(kQuestionMime)) {
        const int from = data->data(kQuestionMime).toInt();
        // On a question, its own row is the target; below the last one (row is -1), the last row;
        // between two, the row it is dropped in front of.
        int to = parent.isValid() ? parent.row() : (row < 0 ? m_rows - 1 : row);
        // A drop between rows is counted with the dragged question still in its old place. Taking
        // it out shifts the later ones up by one: dragging row 1 in front of row 4 makes it row 3.
        if (row >= 0 && !parent.isValid() && to > from)
            --to;
        // The inner max keeps the upper bound from falling below the lower one on an empty list,
        // which std::clamp does not allow.
        to = std::clamp(to, 0, std::max(0, m_rows - 1));
        // The row read back from the drag data is checked against the present rows, and a question
        // dropped on its own place makes no undo step.
        if (from >= 0 && from < m_rows && to != from) {
            m_document.MoveQuestion(from, to);
            emit QuestionMoved(to);
        }
        return false;
    }
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    // Addresses that are not local files have been left out; if nothing remains, nobody is told. A
    // drop between questions gives -1, like one below them.
    if (!paths.isEmpty())
        emit PicturesDropped(parent.isValid() ? parent.row() : -1, paths);
    return false;
}
