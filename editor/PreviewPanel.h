// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class OutlinePreview;
class QCheckBox;
class QLabel;
class QSlider;

/// How much of the outline shows as the help slider goes from 300 to 0.
class RevealCurve : public QWidget
{
public:
    explicit RevealCurve(QWidget* parent = nullptr);
    void SetShares(std::vector<double> shownShare);
    void SetThreshold(int threshold);
    QSize sizeHint() const override { return {302, 90}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_shares;
    int m_threshold = 300;
};

/// The question's picture as the player will see it: the outline in the picture area at
/// the slider's help threshold, or the whole picture, and the reveal curve with the
/// difficulty. The picture is prepared off the window's thread; a slider step then shows
/// at once.
class PreviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget* parent = nullptr);
    ~PreviewPanel() override;

    /// Prepares and shows the picture at the path; an empty path shows nothing.
    void ShowPicture(const QString& path);
    /// Prepares these pictures off the window's thread while the one shown is looked at,
    /// so that showing one of them next is quick (the questions beside the one shown).
    void PrepareAhead(const QStringList& paths);
    QSlider* Slider() const { return m_slider; }
    QLabel* Area() const { return m_area; }
    /// The picture shown; empty for none.
    const QString& Path() const { return m_path; }
    /// Whether the picture shown is prepared (for tests and measuring).
    bool Ready() const { return m_preview != nullptr; }

signals:
    void Prepared();

private:
    void Show();

    QString m_path;
    std::shared_ptr<OutlinePreview> m_preview;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QLabel* m_area;
    QLabel* m_state;
    QSlider* m_slider;
    QLabel* m_value;
    QCheckBox* m_full;
    RevealCurve* m_curve;
    QLabel* m_difficulty;
};
