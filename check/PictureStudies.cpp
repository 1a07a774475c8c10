// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureStudies.h"

#include "StudyBudget.h"

#include <PictureCache.h>
#include <PictureGate.h>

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
    study.outline = StudyOutline(shown, area);
    study.start = MeasureStart(shown, area);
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
