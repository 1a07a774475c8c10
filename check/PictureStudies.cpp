// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureStudies.h"

#include "StudyBudget.h"

#include <AreaPlacement.h>
#include <AreaSums.h>
#include <PictureCache.h>
#include <PictureGate.h>
#include <PicturePresenter.h>
#include <RevealPlan.h>
#include <StripTeam.h>

#include <memory>

namespace
{

// Checkpoints enough for the four cells and the start; the study holds its plan only
// while it measures.
constexpr std::size_t kStudyCheckpointBytes = std::size_t(16) << 20;

// The outline's study and how the question starts. A picture the area averages, a camera
// photo above all, is revealed once for both: one plan on the cores, made from the
// picture's rows without a grey copy, its cells and start stepped to as the game steps.
void StudyShown(const cv::Mat& shown, cv::Size area, PictureStudy& study)
{
    if (!PicturePresenter::Averages(shown.size(), area)) {
        study.outline = StudyOutline(shown, area);
        study.start = MeasureStart(shown, area);
        return;
    }
    const AreaPlacement placement = PlaceInArea(area.width, area.height, shown.cols, shown.rows);
    StripTeam team({});
    CheckpointSpacing spacing;
    spacing.mostBytes = kStudyCheckpointBytes;
    const std::unique_ptr<RevealPlan> plan = MakeRevealPlan(shown, cv::Mat(), placement, team, spacing);
    study.outline = StudyOfReach(plan->reach);
    AreaSums sums(shown, placement);
    int current = -1;
    const cv::Rect cell(cv::Point(), area);
    for (std::size_t i = 0; i < OutlineStudy::kShownAt.size(); ++i) {
        ShowPlanned(*plan, sums, current, OutlineStudy::kShownAt[i]);
        study.outline.outlineCells[i] = sums.Fitted()(cell).clone();
    }
    study.outline.pictureCell = plan->whole(cell).clone();
    study.outline.litInAreaAt300 = LitPixels(study.outline.outlineCells[0]);
    study.start = MeasureStart(*plan, sums, current);
}

} // namespace

PictureStudy StudyPicture(const std::string& path, const std::vector<unsigned char>& bytes, cv::Size area)
{
    // Its pixels as its header declares them: what the budget holds back for it.
    const cv::Size declared = CheckPictureBytes(bytes.data(), bytes.size()).size;
    const StudyBudget::Share share(SharedStudyBudget(), std::uint64_t(declared.area()));
    PictureStudy study;
    study.report = ReportOfDecoderBytes(bytes.data(), bytes.size());
    const cv::Mat shown = SharedPictures().Decode(path, bytes);
    if (shown.empty())
        return study;
    study.decoded = true;
    study.size = shown.size();
    StudyShown(shown, area, study);
    return study;
}

std::shared_ptr<const PictureStudy> PictureStudies::Find(const std::string& path, const BytesDigest& digest,
                                                         std::size_t size, cv::Size area)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        if (entry->digest == digest && entry->size == size && entry->area == area && entry->path == path) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return entry->study;
        }
    return nullptr;
}

std::shared_ptr<const PictureStudy> PictureStudies::Of(const std::string& path,
                                                       const std::vector<unsigned char>& bytes, cv::Size area)
{
    const std::string file = RealPathOf(path);
    const BytesDigest digest = DigestOfBytes(bytes);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (auto study = Find(file, digest, bytes.size(), area))
            return study;
    }
    // Made outside the lock: other threads' pictures need not wait for this one.
    auto study = std::make_shared<const PictureStudy>(StudyPicture(path, bytes, area));
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (auto other = Find(file, digest, bytes.size(), area))
        return other; // another thread made it meanwhile
    m_entries.push_front({file, digest, bytes.size(), area, study});
    if (m_entries.size() > m_most)
        m_entries.pop_back();
    return study;
}

PictureStudies& SharedStudies()
{
    // An OutlineStudy holds five small cells, about a megabyte and a quarter.
    static PictureStudies studies(32);
    return studies;
}
