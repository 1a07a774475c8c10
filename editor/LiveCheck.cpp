// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiveCheck.h"

#include "Catalogue.h"

#include <FolderCheck.h>

#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Below the window's thread, as the game's worker runs below its dialog: the preview of the
// question shown and the thumbnails come first. The checker's own threads, made by this
// one, start where it stands.
constexpr int kLowerPriority = 2;

int ThisThreadsPriority()
{
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}

std::vector<Finding> CheckScratch(const QString& configFolder, const std::string& bytes, cv::Size area,
                                  int priority)
{
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), priority);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return {};
    const fs::path config = fs::path(scratch.path().toStdString()) / "Config";
    std::error_code error;
    fs::create_directory(config, error);
    for (fs::directory_iterator it(configFolder.toStdString(), error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (QString::fromStdString(name).compare("Config.txt", Qt::CaseInsensitive) != 0) {
            std::error_code linking;
            fs::create_symlink(it->path(), config / name, linking);
        }
    }
    std::ofstream(config / "Config.txt", std::ios::binary) << bytes;
    return CheckFolder(scratch.path().toStdString(), area).findings.All();
}
} // namespace

LiveCheck::LiveCheck(QObject* parent) : QObject(parent), m_priority(ThisThreadsPriority() + kLowerPriority)
{
    // One check at a time: an edit made meanwhile is checked next, and the checker's own
    // threads study the pictures.
    m_pool.setMaxThreadCount(1);
}

LiveCheck::~LiveCheck()
{
    m_pool.waitForDone();
}

void LiveCheck::Check(const QString& configFolder, const std::string& catalogueBytes, cv::Size area)
{
    m_config = configFolder;
    m_bytes = catalogueBytes;
    m_area = area;
    if (m_running) {
        m_again = true;
        return;
    }
    Start();
}

void LiveCheck::Start()
{
    m_running = true;
    m_again = false;
    auto* watcher = new QFutureWatcher<std::vector<Finding>>(this);
    connect(watcher, &QFutureWatcher<std::vector<Finding>>::finished, this, [this, watcher] {
        m_running = false;
        watcher->deleteLater();
        if (m_again) {
            Start();
            return;
        }
        emit Checked(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, CheckScratch, m_config, m_bytes, m_area, m_priority));
}
