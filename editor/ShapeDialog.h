// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ShapedCopy.h"

#include <QDialog>

#include <opencv2/core/mat.hpp>

#include <optional>

class QLabel;
class QRadioButton;
class QSlider;

/// Offers, for a picture whose shape is not the picture area's, a copy shaped to the area:
/// with bands of its edge's colour, or cut to a part the author moves; or the picture as
/// it is, which the game squashes. The preview shows the picture area as the children
/// will see it. Return takes the copy with bands.
class ShapeDialog : public QDialog
{
    Q_OBJECT

public:
    ShapeDialog(const cv::Mat& picture, cv::Size area, const QString& name, QWidget* parent = nullptr);

    /// The copy chosen; nothing for the picture as it is.
    std::optional<ShapeChoice> Choice() const;

    QRadioButton* BandsButton() const { return m_bands; }
    QRadioButton* CropButton() const { return m_crop; }
    QRadioButton* AsItIsButton() const { return m_asItIs; }
    QSlider* PlaceSlider() const { return m_place; }
    QLabel* Preview() const { return m_preview; }

private:
    void Show();

    cv::Mat m_picture;
    cv::Size m_area;
    QLabel* m_preview;
    QRadioButton* m_bands;
    QRadioButton* m_crop;
    QRadioButton* m_asItIs;
    QSlider* m_place;
};
