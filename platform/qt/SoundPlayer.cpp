// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SoundPlayer.h"

#include <canberra.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace
{
constexpr std::uint32_t kSoundId = 1;
constexpr std::uint32_t kDefaultId = 2;

std::atomic<SoundPlayer*> g_player{nullptr};

// A FIFO or a device would block the reader; only regular files are played.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void* ToUserData(std::uint64_t generation)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(generation));
}
} // namespace

SoundPlayer& SoundPlayer::Instance()
{
    static SoundPlayer player;
    return player;
}

SoundPlayer::SoundPlayer()
{
    if (ca_context_create(&m_context) < 0)
        m_context = nullptr;
    else
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, program_invocation_short_name, nullptr);
    g_player = this;
    m_defaults = std::thread(&SoundPlayer::ServeDefaults, this);
}

SoundPlayer::~SoundPlayer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_defaults.join();
    if (m_context != nullptr)
        ca_context_destroy(m_context);
    g_player = nullptr;
}

bool SoundPlayer::Play(const std::string& path, bool defaultOnFailure)
{
    const std::uint64_t generation = ++m_generation;
    if (m_context == nullptr)
        return false;
    ca_context_cancel(m_context, kSoundId);
    ca_context_cancel(m_context, kDefaultId);
    int result = CA_ERROR_NOTFOUND;
    if (IsRegularFile(path)) {
        ca_proplist* properties = nullptr;
        ca_proplist_create(&properties);
        ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, path.c_str());
        // Streamed, not kept in the server's sample cache: the file may change.
        ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
        // The library takes user data only together with a callback.
        result = defaultOnFailure
            ? ca_context_play_full(m_context, kSoundId, properties, &SoundPlayer::Finished, ToUserData(generation))
            : ca_context_play_full(m_context, kSoundId, properties, nullptr, nullptr);
        ca_proplist_destroy(properties);
    }
    if (result < 0 && defaultOnFailure)
        RequestDefault(generation);
    return result == CA_SUCCESS;
}

// Called by the library, perhaps on its own thread, when a sound has ended or failed.
void SoundPlayer::Finished(ca_context*, std::uint32_t, int error, void* userdata)
{
    if (error == CA_SUCCESS || error == CA_ERROR_CANCELED || error == CA_ERROR_DESTROYED)
        return;
    if (SoundPlayer* player = g_player.load())
        player->RequestDefault(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(userdata)));
}

void SoundPlayer::RequestDefault(std::uint64_t generation)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation > m_requested)
            m_requested = generation;
    }
    m_wake.notify_all();
}

void SoundPlayer::ServeDefaults()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_requested > m_served; });
        if (m_stopping)
            return;
        const std::uint64_t generation = m_requested;
        m_served = generation;
        // The library is never called with our lock held: its thread may be waiting
        // for the lock in Finished meanwhile.
        lock.unlock();
        PlayDefault(generation);
        lock.lock();
    }
}

void SoundPlayer::PlayDefault(std::uint64_t generation)
{
    if (m_context == nullptr || generation != m_generation.load())
        return;
    ca_context_play(m_context, kDefaultId, CA_PROP_EVENT_ID, "bell", nullptr);
    // A new sound started meanwhile may have missed the bell when it cancelled.
    if (generation != m_generation.load())
        ca_context_cancel(m_context, kDefaultId);
}
