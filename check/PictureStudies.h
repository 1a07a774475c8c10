// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OutlineStudy.h"
#include "StartMeasure.h"

#include "PictureArea.h"

#include <DecoderReport.h>
#include <PictureCache.h>

#include <opencv2/core/types.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// What the checker works out of one picture file's bytes, whatever question shows it.
struct PictureStudy
{
    /// Whether the game's reader gives a picture; the rest is about that picture.
    bool decoded = false;
    cv::Size size;
    DecoderReport report;
    OutlineStudy outline;
    /// How the question starts, measured as the editor's preview measures it, so that the
    /// two give the same level and the same lit pixels.
    StartMeasure start;
};

/// Studies kept by file and bytes, so that the editor's check after an edit redoes only
/// the pictures that changed: a study is found again only for the same file, through any
/// links, holding the same bytes. The least recently used go beyond `most`. Safe to use
/// from several threads.
class PictureStudies
{
public:
    explicit PictureStudies(std::size_t most) : m_most(most) {}

    /// The study of these bytes, read from `path`, in a picture area of this size: kept,
    /// or made now (the picture decoded through the shared decoded pictures).
    std::shared_ptr<const PictureStudy> Of(const std::string& path, const std::vector<unsigned char>& bytes,
                                           cv::Size area = kPictureArea);

private:
    struct Entry
    {
        std::string path;
        BytesDigest digest;
        std::size_t size;
        cv::Size area;
        std::shared_ptr<const PictureStudy> study;
    };
    std::shared_ptr<const PictureStudy> Find(const std::string& path, const BytesDigest& digest,
                                             std::size_t size, cv::Size area);

    std::size_t m_most;
    std::list<Entry> m_entries; // the most recently used first
    std::mutex m_mutex;
};

/// The process's own: a few quizzes' worth.
PictureStudies& SharedStudies();

/// Studies a picture file's bytes afresh, in a picture area of this size.
PictureStudy StudyPicture(const std::string& path, const std::vector<unsigned char>& bytes,
                          cv::Size area = kPictureArea);
