// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// How many cores this process may run on: its affinity, as `taskset` sets it.
int UsableCores();

/// Threads that share a picture's work out in strips, the calling thread among them, for
/// as long as the team lives. The helpers are made by the calling thread, so that they
/// run at its scheduling priority: a worker's lowered one stays lowered.
///
/// Invariants:
/// - the check-in given is called by one thread at a time, so whatever it counts or
///   touches needs no lock of its own; once it has returned false it is never called
///   again, and GoOn returns false on every thread from then on;
/// - how often it is called depends on the strips and their work alone, never on which
///   thread takes which strip;
/// - once Run returns, every strip it started has ended, and all they wrote is the
///   calling thread's to read;
/// - an exception thrown by a strip is thrown again by Run, once the strips running
///   have ended; the strips not yet started never start.
class StripTeam
{
public:
    using CheckIn = std::function<bool()>;

    /// `threads`, the calling thread included; 0 or less: as many as the usable cores.
    explicit StripTeam(CheckIn goOn, int threads = 0);
    ~StripTeam();
    StripTeam(const StripTeam&) = delete;
    StripTeam& operator=(const StripTeam&) = delete;

    int Threads() const { return int(m_helpers.size()) + 1; }
    /// Calls work(i) once for each i below `strips`, on whichever thread is free; once
    /// the work is given up, the strips not started are skipped.
    void Run(int strips, const std::function<void(int)>& work);
    /// The check-in, for any thread of the team: false once the work is to be given up.
    bool GoOn();
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

private:
    void Help();
    // Takes strips one by one until none is left.
    void Work();

    CheckIn m_goOn;
    std::mutex m_checkIn;
    std::atomic<bool> m_stopped{false};
    std::vector<std::thread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Guarded by m_mutex.
    const std::function<void(int)>* m_work = nullptr;
    int m_next = 0;
    int m_last = 0;
    int m_round = 0;
    int m_busy = 0;
    bool m_quit = false;
    std::exception_ptr m_error;
};
