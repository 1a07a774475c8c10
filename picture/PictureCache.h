// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the authors' tools key what they keep of a picture file by, beside its size: the
// file a path names, through any links (the editor's live check reaches the quiz's
// pictures through links of its own), and a strong digest of its bytes (SHA-256), so that
// what is kept is found again only for the very bytes it was made from: a 64-bit hash can
// be matched by a file made to match it, and the stale picture would be shown for it.
using BytesDigest = std::array<std::uint8_t, 32>;
std::string RealPathOf(const std::string& path);
BytesDigest DigestOfBytes(const std::vector<unsigned char>& bytes);

// Decoded pictures kept by file and bytes, so that the programs that look at one picture
// several ways (the editor's thumbnail, preview and live check; the checker's study, file
// list and sheet) decode it once. A picture is found again only for the same file, through
// any links, holding the same bytes, so an edited file is decoded anew; the least recently used pictures go
// once the cache holds more than its bound. Safe to use from several threads: a picture
// being decoded is marked so, and a second thread that asks for it waits for that decode
// rather than starting its own.
class PictureCache
{
public:
    explicit PictureCache(std::size_t mostBytes) : m_mostBytes(mostBytes) {}

    // The picture of these bytes, read from `path`, decoded as DecodePicture does. The
    // picture is shared: callers copy before they change it.
    cv::Mat Decode(const std::string& path, const std::vector<unsigned char>& bytes);
    // The same for the file as it is now; empty when it cannot be read.
    cv::Mat Read(const std::string& path);
    // Already decoded, or empty.
    cv::Mat Find(const std::string& path, const std::vector<unsigned char>& bytes);

    std::size_t HeldBytes() const;

private:
    struct Entry
    {
        std::string path;
        BytesDigest digest;
        std::size_t size;
        cv::Mat picture;
    };
    // A decode under way, and once done its picture, for those who waited for it.
    struct Pending
    {
        Entry entry;
        bool done = false;
    };
    std::list<Entry>::iterator Locate(const std::string& path, const BytesDigest& digest, std::size_t size);
    cv::Mat FindLocked(const std::string& file, const BytesDigest& digest, std::size_t size);
    void KeepLocked(Entry entry);

    std::size_t m_mostBytes;
    std::size_t m_heldBytes = 0;
    std::list<Entry> m_entries; // the most recently used first
    std::list<std::shared_ptr<Pending>> m_pending;
    std::condition_variable m_decoded;
    mutable std::mutex m_mutex;
};

// The process's own, holding at most two 64-megapixel pictures.
PictureCache& SharedPictures();
