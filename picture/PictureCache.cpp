// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureCache.h"

#include "PictureBytes.h"
#include "PictureReader.h"

#include <nettle/sha2.h>

#include <filesystem>

// Keeps decoded pictures in a list ordered by recent use, keyed by resolved path, SHA-256 digest
// and byte count. A lookup moves its hit to the front, and keeping a new picture drops entries
// from the back until the total fits the bound. One mutex guards the list, the byte total and the
// pending decodes, while path lookup, hashing and decoding run outside it. A decode is announced
// as pending before it starts and is finished under the lock, after which the condition variable
// wakes the threads waiting for it.
std::string RealPathOf(const std::string& path)
{
    std::error_code error;
    // Works even when the end of the path does not exist. On an error the path serves as given, so
    // two links to one file may then count as two.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

BytesDigest DigestOfBytes(const std::vector<unsigned char>& bytes)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    BytesDigest digest;
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

namespace
{

std::size_t BytesOf(const cv::Mat& picture)
{
    return picture.total() * picture.elemSize();
}

} // namespace

std::list<PictureCache::Entry>::iterator PictureCache::Locate(const std::string& path,
                                                              const BytesDigest& digest, std::size_t size)
{
    // The caller holds m_mutex. The digest is compared first, so paths are compared only for equal
    // bytes.
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        if (entry->digest == digest && entry->size == size && entry->path == path)
            return entry;
    return m_entries.end();
}

cv::Mat PictureCache::Find(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::string file = RealPathOf(path);
    const BytesDigest digest = DigestOfBytes(bytes);
    const std::lock_guard<std::mutex> lock(m_mutex);
    return FindLocked(file, digest, bytes.size());
}

cv::Mat PictureCache::FindLocked(const std::string& file, const BytesDigest& digest, std::size_t size)
{
    const auto entry = Locate(file, digest, size);
    if (entry == m_entries.end())
        return cv::Mat();
    // Splicing relinks the node without copying it, so `entry` stays valid for the line below.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    return entry->picture;
}

void PictureCache::KeepLocked(Entry entry)
{
    const std::size_t size = BytesOf(entry.picture);
    // A picture over the bound would push out every other entry and then itself. A failed decode
    // is not kept, so a later call tries again.
    if (size > m_mostBytes || entry.picture.empty() ||
        Locate(entry.path, entry.digest, entry.size) != m_entries.end())
        return;
    m_entries.push_front(std::move(entry));
    m_heldBytes += size;
    while (m_heldBytes > m_mostBytes) {
        m_heldBytes -= BytesOf(m_entries.back().picture);
        m_entries.pop_back();
    }
}

cv::Mat PictureCache::Decode(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // The digest once: a camera photo's bytes are megabytes.
    const std::string file = RealPathOf(path);
    const BytesDigest digest = DigestOfBytes(bytes);
    std::shared_ptr<Pending> pending;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        cv::Mat picture = FindLocked(file, digest, bytes.size());
        if (!picture.empty())
            return picture;
        for (const std::shared_ptr<Pending>& other : m_pending)
            if (other->entry.digest == digest && other->entry.size == bytes.size() && other->entry.path == file) {
                // A copy of the pointer, since the decoding thread removes the list's own element
                // while this one waits with the lock released.
                const std::shared_ptr<Pending> awaited = other;
                m_decoded.wait(lock, [&awaited] { return awaited->done; });
                // Taken from the pending entry, not the cache, which may have refused or already
                // dropped the picture. Empty when that decode failed.
                return awaited->entry.picture;
            }
        pending = std::make_shared<Pending>();
        pending->entry = {file, digest, bytes.size(), cv::Mat()};
        m_pending.push_back(pending);
    }
    // Decoded outside the lock: other threads' pictures need not wait for this one.
    cv::Mat picture;
    try {
        // An exception let through here would leave the entry pending for good and its waiters
        // asleep.
        picture = DecodePicture(bytes);
    } catch (...) {
        picture = cv::Mat();
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        pending->entry.picture = picture;
        pending->done = true;
        // Removed and kept under one lock, so no other thread finds the picture neither pending
        // nor cached and decodes it again.
        m_pending.remove(pending);
        KeepLocked(pending->entry);
    }
    m_decoded.notify_all();
    return picture;
}

cv::Mat PictureCache::Read(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes))
        return cv::Mat();
    return Decode(path, bytes);
}

std::size_t PictureCache::HeldBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_heldBytes;
}

PictureCache& SharedPictures()
{
    // Two pictures of 64,000,000 pixels at three bytes each take 384,000,000 bytes, just within
    // the bound; a third pushes out the least recently used.
    static PictureCache cache(2 * 64'000'000 * 3 + 1);
    return cache;
}
