// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <PictureCache.h>

#include <opencv2/core/types.hpp>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OutlinePreview;

/// Prepared previews kept by file, bytes and area, so that a question shown before shows
/// again at once, and the questions beside the one shown prepared ahead on a thread of the
/// cache's own while the author looks at it. A preview is found again only for the same
/// file, through any links, holding the same bytes; the least recently used go beyond
/// `most`. A preview handed out is the caller's to show: one window's thread uses it.
class PreviewCache
{
public:
    explicit PreviewCache(std::size_t most);
    ~PreviewCache();
    PreviewCache(const PreviewCache&) = delete;
    PreviewCache& operator=(const PreviewCache&) = delete;

    /// The preview of the file as it is now: kept, waited for when it is being prepared
    /// ahead, or prepared here. Nothing when the game cannot show it or `goOn` gave up.
    std::shared_ptr<OutlinePreview> Of(const std::string& path, cv::Size area,
                                       const std::function<bool()>& goOn);
    /// Prepares these files' previews in this order on the cache's thread, in place of
    /// any not yet begun. One being prepared ahead is given up while Of prepares another.
    void PrepareAhead(std::vector<std::string> paths, cv::Size area);
    /// Whether previews are still being prepared ahead (for tests and measuring).
    bool Busy() const;

private:
    struct Key
    {
        std::string path;
        BytesDigest digest{};
        std::size_t size = 0;
        cv::Size area;
        bool operator==(const Key& other) const;
    };
    struct Entry
    {
        Key key;
        std::shared_ptr<OutlinePreview> preview;
    };
    std::shared_ptr<OutlinePreview> Find(const Key& key);
    void Keep(const Key& key, std::shared_ptr<OutlinePreview> preview);
    void WorkAhead();

    std::size_t m_most;
    std::list<Entry> m_entries; // the most recently used first
    std::deque<std::string> m_ahead;
    cv::Size m_aheadArea;
    std::unique_ptr<Key> m_preparing;
    bool m_working = false; // a path taken from m_ahead, not yet done with
    bool m_stop = false;
    std::atomic<int> m_foreground{0}; // previews being prepared in Of
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread; // last: it ends before the rest goes
};

/// The editor's own: the question shown and the one on either side.
PreviewCache& SharedPreviews();
