// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecodeApart.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
// The address sanitizer holds freed memory back for a while (256 MB by default), which a
// child under it counts as its own.
constexpr std::uint64_t kSanitizerHeld = kAddressSanitizer ? 256ull << 20 : 0;

constexpr auto kPoll = std::chrono::milliseconds(2);

// A process's resident bytes as the kernel counts them; 0 when it cannot be read, as for
// a process already gone.
std::uint64_t ResidentBytes(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid));
    std::FILE* statm = std::fopen(path, "r");
    if (statm == nullptr)
        return 0;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * std::uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}

// Memory both processes see: its first word holds how many bytes the child filled.
struct SharedMemory
{
    explicit SharedMemory(std::size_t capacity) : bytes(sizeof(std::size_t) + capacity)
    {
        // Pages the child never writes cost nothing, so the largest picture's capacity
        // costs a small picture nothing.
        void* mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped != MAP_FAILED)
            base = static_cast<unsigned char*>(mapped);
    }
    std::size_t& Filled() const { return *reinterpret_cast<std::size_t*>(base); }
    unsigned char* Data() const { return base + sizeof(std::size_t); }

    std::size_t bytes;
    unsigned char* base = nullptr;
};

[[noreturn]] void RunChild(const SharedMemory& shared, std::size_t capacity,
                           const std::function<std::size_t(unsigned char*, std::size_t)>& work)
{
    std::size_t filled = 0;
    try {
        filled = work(shared.Data(), capacity);
    } catch (...) {
        filled = 0;
    }
    shared.Filled() = filled <= capacity ? filled : 0;
    // No exit handlers, no flushing of the parent's buffers: the child only hands bytes back.
    _exit(shared.Filled() > 0 ? 0 : 1);
}

// Waits for the child within the limits; false when it had to be killed, or failed.
bool AwaitChild(pid_t child, ApartLimits limits, std::uint64_t residentAtStart)
{
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    const std::uint64_t residentLimit = residentAtStart + limits.memory + kSanitizerHeld;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return false; // no such child any more: nothing to wait for or end
        if (std::chrono::steady_clock::now() >= deadline || ResidentBytes(child) > residentLimit)
            break;
        std::this_thread::sleep_for(kPoll);
    }
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return false;
}

} // namespace

ApartBytes RunApart(std::size_t capacity, ApartLimits limits,
                    const std::function<std::size_t(unsigned char* out, std::size_t capacity)>& work)
{
    SharedMemory shared(capacity);
    if (shared.base == nullptr)
        return {};
    const std::shared_ptr<unsigned char> memory(
        shared.base, [bytes = shared.bytes](unsigned char* base) { munmap(base, bytes); });
    const std::uint64_t residentAtStart = ResidentBytes(getpid());
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0)
        RunChild(shared, capacity, work);
    if (!AwaitChild(child, limits, residentAtStart))
        return {};
    const std::size_t filled = shared.Filled();
    if (filled == 0 || filled > capacity)
        return {};
    return ApartBytes(std::shared_ptr<unsigned char>(memory, shared.Data()), filled);
}

ApartLimits DecodeLimits(std::uint64_t pixels)
{
    // An honest 12-megapixel HEIC decodes in 0.8 s and 175 MB: about 70 ns and 15 bytes a
    // pixel, here rounded up to 100 ns and 16 bytes.
    const auto honestTime = std::chrono::milliseconds(pixels / 10'000);
    return {std::chrono::milliseconds(1000) + honestTime, (300ull << 20) + 16 * pixels};
}
