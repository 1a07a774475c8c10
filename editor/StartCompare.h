// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <opencv2/core/mat.hpp>

class QLabel;

/// The picture with more outline at the start beside the original, whole, as the children
/// see each once the help is down or the question answered: the copy changes that picture
/// too, and the author takes it knowing so. Return takes the copy.
class StartCompare : public QDialog
{
    Q_OBJECT

public:
    StartCompare(const cv::Mat& original, const cv::Mat& copy, cv::Size area, const QString& how,
                 QWidget* parent = nullptr);

    QLabel* Original() const { return m_original; }
    QLabel* Copy() const { return m_copy; }

private:
    QLabel* m_original;
    QLabel* m_copy;
};
