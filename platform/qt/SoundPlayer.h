// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct ca_context;

/// Plays sound files through the desktop's sound server with libcanberra, one at a
/// time: a new sound stops the one playing. A file that cannot be played gives the
/// desktop's default sound, the sound theme's "bell". The server may tell of a failure
/// only later, on a thread of its own; a thread of ours then starts the bell, since
/// the server's thread must not call the library back.
class SoundPlayer
{
public:
    static SoundPlayer& Instance();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Starts the file and returns at once; true when playback of the file began.
    bool Play(const std::string& path, bool defaultOnFailure);

private:
    SoundPlayer();
    static void Finished(ca_context* context, std::uint32_t id, int error, void* userdata);
    void RequestDefault(std::uint64_t generation);
    void ServeDefaults();
    void PlayDefault(std::uint64_t generation);

    ca_context* m_context = nullptr;
    // Counts the sounds started; a failure of an older one no longer matters.
    std::atomic<std::uint64_t> m_generation{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uint64_t m_requested = 0;
    std::uint64_t m_served = 0;
    bool m_stopping = false;
    std::thread m_defaults;
};
