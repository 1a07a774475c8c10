// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <map>
#include <vector>

struct Finding;
class QuizDocument;
class Thumbnails;

/// The questions of the quiz for the list: a thumbnail of each picture, its number and
/// its right answer. Questions are reordered by dragging them; picture files dropped on
/// a question, or below the last, are handed to the window to be put in.
class QuestionList : public QAbstractListModel
{
    Q_OBJECT

public:
    QuestionList(QuizDocument& document, Thumbnails& thumbnails, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    /// The path at which the game finds a question's picture; empty when it finds none.
    QString PicturePath(int question) const;
    /// Marks the questions (from 0) whose player starts before a black area, each with
    /// what the checker says of it.
    void SetBlackStarts(std::map<int, QString> findings);
    bool StartsBlack(int question) const { return m_blackStarts.count(question) > 0; }

signals:
    /// Picture files dropped on a question (from 0), or on no question (-1).
    void PicturesDropped(int question, const QStringList& paths);
    /// A question was dragged to another place; it now stands at `row`.
    void QuestionMoved(int row);

private:
    void Refresh();

    QuizDocument& m_document;
    Thumbnails& m_thumbnails;
    int m_rows = 0;
    std::map<int, QString> m_blackStarts;
};

/// The checker's findings of a black area at 300, by question (from 0).
std::map<int, QString> BlackStarts(const std::vector<Finding>& findings);
