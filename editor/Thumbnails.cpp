// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Thumbnails.h"

#include <PictureBytes.h>
#include <PictureCache.h>
#include <PictureReader.h>

#include <QFutureWatcher>
#include <QtConcurrent>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

Thumbnails::Thumbnails(QObject* parent) : QObject(parent)
{
}

Thumbnails::~Thumbnails()
{
    m_pool.clear();
    m_pool.waitForDone();
}

// The JPEG library can decode at an eighth, a quarter or half of the size, which spares
// most of the work on a camera photo; the bytes decoded are the bytes the gate checked, by
// the game's own bounded decoders.
QImage ThumbnailOf(const QString& path, int width, int height)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path.toStdString(), bytes))
        return {};
    // The preview or the live check may have decoded it whole already.
    cv::Mat picture = SharedPictures().Find(path.toStdString(), bytes);
    if (picture.empty())
        picture = DecodePictureReduced(bytes.data(), bytes.size(), cv::Size(2 * width, 2 * height));
    if (picture.empty())
        return {};
    const double scale = std::min(double(width) / picture.cols, double(height) / picture.rows);
    cv::Mat small;
    cv::resize(picture, small,
               cv::Size(std::max(1, int(picture.cols * scale)), std::max(1, int(picture.rows * scale))), 0, 0,
               cv::INTER_AREA);
    return QImage(small.data, small.cols, small.rows, int(small.step), QImage::Format_BGR888).copy();
}

QImage Thumbnails::Of(const QString& path)
{
    const auto done = m_done.constFind(path);
    if (done != m_done.constEnd())
        return *done;
    if (m_asked.contains(path))
        return {};
    m_asked.insert(path, true);
    ++m_pending;
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, path] {
        --m_pending;
        if (m_asked.contains(path)) {
            m_done.insert(path, watcher->result());
            emit Ready(path);
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, ThumbnailOf, path, kWidth, kHeight));
    return {};
}

void Thumbnails::Clear()
{
    m_done.clear();
    m_asked.clear();
}
