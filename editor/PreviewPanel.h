// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QuizNotions.h>
#include <StartMeasure.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class OutlinePreview;
class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QSlider;

/// How much of the outline shows as the help slider goes from 300 to 0.
class RevealCurve : public QWidget
{
public:
    explicit RevealCurve(QWidget* parent = nullptr);
    void SetShares(std::vector<double> shownShare);
    void SetThreshold(int threshold);
    QSize sizeHint() const override { return {302, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> m_shares;
    int m_threshold = kTopThreshold;
};

/// The question's picture as the player will see it: the outline in the game's picture
/// area, at its size on this desktop, at the slider's help threshold, or the whole
/// picture; how the question starts; and the reveal curve with the difficulty. The
/// picture is prepared off the window's thread; a slider step then shows at once.
class PreviewPanel : public QWidget
{
    Q_OBJECT

public:
    /// An empty area stands for the game's picture area on this desktop.
    explicit PreviewPanel(QWidget* parent = nullptr, cv::Size area = {});
    ~PreviewPanel() override;

    /// Prepares and shows the picture at the path; an empty path shows nothing.
    void ShowPicture(const QString& path);
    /// Prepares these pictures off the window's thread while the one shown is looked at,
    /// so that showing one of them next is quick (the questions beside the one shown).
    void PrepareAhead(const QStringList& paths);
    /// The picture shown now becomes the "before" of the next picture shown, its adjusted
    /// copy, which the author can then compare it with.
    void KeepAsBefore();
    /// Puts a button for the command beside the start.
    void AddStartCommand(QAction* command);

    QSlider* Slider() const { return m_slider; }
    QLabel* Area() const { return m_area; }
    /// What is shown, or how the question starts once it is prepared.
    QLabel* StartLabel() const { return m_state; }
    QCheckBox* FullBox() const { return m_full; }
    QCheckBox* BeforeBox() const { return m_showBefore; }
    cv::Size AreaSize() const { return m_size; }
    /// The picture shown; empty for none.
    const QString& Path() const { return m_path; }
    /// Whether the picture shown is prepared (for tests and measuring).
    bool Ready() const { return m_preview != nullptr; }
    /// How the picture shown starts, once prepared.
    const std::optional<StartMeasure>& Start() const { return m_startMeasure; }

signals:
    void Prepared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Before
    {
        /// The adjusted copy's path; empty until it is shown.
        QString of;
        std::shared_ptr<OutlinePreview> preview;
        StartMeasure start;
    };

    void Show();
    void ShowStart();

    cv::Size m_size;
    QString m_path;
    std::shared_ptr<OutlinePreview> m_preview;
    std::optional<StartMeasure> m_startMeasure;
    std::optional<Before> m_before;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QLabel* m_area;
    QCheckBox* m_showBefore;
    QHBoxLayout* m_commands;
    QLabel* m_state;
    QSlider* m_slider;
    QLabel* m_value;
    QCheckBox* m_full;
    RevealCurve* m_curve;
    QLabel* m_difficulty;
};
