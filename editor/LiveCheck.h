// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Findings.h>
#include <PictureArea.h>

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <string>
#include <vector>

/// The checker's findings for the quiz as it stands in the editor, saved or not: the
/// catalogue being edited is written into a scratch folder beside links to the quiz's
/// other files, and the checker reads that as the game would. One check at a time, off
/// the window's thread; an edit made meanwhile is checked next.
class LiveCheck : public QObject
{
    Q_OBJECT

public:
    explicit LiveCheck(QObject* parent = nullptr);
    ~LiveCheck() override;

    /// Checks the folder's Config with this catalogue in place of its own, its pictures
    /// in a picture area of this size: the preview's, the game's on this desktop.
    void Check(const QString& configFolder, const std::string& catalogueBytes, cv::Size area = kPictureArea);
    bool Busy() const { return m_running; }

signals:
    void Checked(const std::vector<Finding>& findings);

private:
    void Start();

    QThreadPool m_pool;
    bool m_running = false;
    bool m_again = false;
    int m_priority;
    QString m_config;
    std::string m_bytes;
    cv::Size m_area;
};
