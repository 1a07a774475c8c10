// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

/// Small pictures of the questions for the list, read through the game's picture gate on
/// a pool of their own threads, so that opening a quiz of camera photos leaves the window free.
class Thumbnails : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 60;

    explicit Thumbnails(QObject* parent = nullptr);
    ~Thumbnails() override;

    /// The thumbnail of a picture file, or a null image while it is being read (Ready
    /// follows) or when the game could not show it.
    QImage Of(const QString& path);
    /// Forgets every thumbnail: the files may have changed.
    void Clear();
    /// Whether pictures are still being read (for tests and measuring).
    bool Busy() const { return m_pending > 0; }

signals:
    void Ready(const QString& path);

private:
    QHash<QString, QImage> m_done;
    QHash<QString, bool> m_asked;
    int m_pending = 0;
    QThreadPool m_pool;
};

/// The thumbnail of a picture file that the game's gate lets through, its shape kept.
QImage ThumbnailOf(const QString& path, int width, int height);
