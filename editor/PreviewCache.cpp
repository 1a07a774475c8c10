// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewCache.h"

#include "OutlinePreview.h"

#include <PictureBytes.h>
#include <PictureCache.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace
{

// While a preview is prepared ahead, the window's own wait gives up as soon as it is told.
constexpr auto kLookAgain = std::chrono::milliseconds(20);
// Below the thread that made the cache, as the game's worker runs below its dialog: the
// question shown, and its thumbnails, come first.
constexpr int kLowerPriority = 2;

int ThisThreadsPriority()
{
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}
} // namespace

bool PreviewCache::Key::operator==(const Key& other) const
{
    return digest == other.digest && size == other.size && area == other.area && path == other.path;
}

PreviewCache::PreviewCache(std::size_t most) : m_most(most)
{
    // The decoded pictures, which the thread uses, are made first so that they go last.
    SharedPictures();
    m_thread = std::thread([this, owner = ThisThreadsPriority()] {
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), owner + kLowerPriority);
        WorkAhead();
    });
}

PreviewCache::~PreviewCache()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_ahead.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

std::shared_ptr<OutlinePreview> PreviewCache::Find(const Key& key)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        if (entry->key == key) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return entry->preview;
        }
    return nullptr;
}

void PreviewCache::Keep(const Key& key, std::shared_ptr<OutlinePreview> preview)
{
    if (Find(key))
        return;
    m_entries.push_front({key, std::move(preview)});
    while (m_entries.size() > m_most)
        m_entries.pop_back();
}

std::shared_ptr<OutlinePreview> PreviewCache::Of(const std::string& path, cv::Size area,
                                                 const std::function<bool()>& goOn)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes))
        return nullptr;
    const Key key{RealPathOf(path), DigestOfBytes(bytes), bytes.size(), area};
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_preparing && *m_preparing == key && goOn())
            m_changed.wait_for(lock, kLookAgain);
        if (auto preview = Find(key))
            return preview;
    }
    // What is prepared ahead gives way: the picture asked for now gets the cores and the memory.
    ++m_foreground;
    std::shared_ptr<OutlinePreview> preview =
        OutlinePreview::Prepare(SharedPictures().Decode(path, bytes), area, goOn);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_foreground;
        if (preview)
            Keep(key, preview);
    }
    m_changed.notify_all();
    return preview;
}

void PreviewCache::PrepareAhead(std::vector<std::string> paths, cv::Size area)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ahead.assign(paths.begin(), paths.end());
        m_aheadArea = area;
    }
    m_changed.notify_all();
}

bool PreviewCache::Busy() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_ahead.empty() || m_working;
}

void PreviewCache::WorkAhead()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || (!m_ahead.empty() && m_foreground == 0); });
        if (m_stop)
            return;
        const std::string path = m_ahead.front();
        m_ahead.pop_front();
        m_working = true;
        const cv::Size area = m_aheadArea;
        lock.unlock();
        std::vector<unsigned char> bytes;
        const bool read = ReadPictureFile(path, bytes);
        Key key{RealPathOf(path), read ? DigestOfBytes(bytes) : BytesDigest{}, bytes.size(), area};
        lock.lock();
        if (!read || Find(key)) {
            m_working = false;
            continue;
        }
        m_preparing = std::make_unique<Key>(key);
        lock.unlock();
        bool gaveWay = false;
        std::shared_ptr<OutlinePreview> preview =
            OutlinePreview::Prepare(SharedPictures().Decode(path, bytes), area, [this, &gaveWay] {
                const std::lock_guard<std::mutex> stopping(m_mutex);
                gaveWay = !m_stop && m_foreground > 0;
                return !m_stop && !gaveWay;
            });
        lock.lock();
        if (preview)
            Keep(key, std::move(preview));
        else if (gaveWay && !m_stop)
            m_ahead.push_front(path); // taken up again once the picture asked for is ready
        m_preparing.reset();
        m_working = false;
        m_changed.notify_all();
    }
}

PreviewCache& SharedPreviews()
{
    static PreviewCache previews(3);
    return previews;
}
