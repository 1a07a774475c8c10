// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A helper for the tests of DecodeApart: it speaks the helpers' protocol
// (ApartPicture.h) and then behaves as its first argument says, as an honest helper
// would or as a decoder gone wrong. Its second and third arguments, where it takes
// them, are the picture's size.

#include <ApartPicture.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{

void Header(std::uint32_t width, std::uint32_t height, std::uint64_t bytes)
{
    ApartHeader header{};
    std::memcpy(header.mark, kApartMark, sizeof kApartMark);
    header.width = width;
    header.height = height;
    header.bytes = bytes;
    if (pwrite(STDOUT_FILENO, &header, sizeof header, 0) != ssize_t(sizeof header))
        std::exit(3);
}

// Every pixel's bytes the same, `value`; or the bytes given, the rest zero.
int Picture(std::uint32_t width, std::uint32_t height, unsigned char value,
            const std::vector<unsigned char>& first = {})
{
    const std::size_t bytes = std::size_t(width) * height * 4;
    std::vector<unsigned char> pixels(bytes, value);
    if (!first.empty())
        std::memcpy(pixels.data(), first.data(), std::min(first.size(), bytes));
    if (ftruncate(STDOUT_FILENO, off_t(sizeof(ApartHeader) + bytes)) != 0 ||
        pwrite(STDOUT_FILENO, pixels.data(), bytes, sizeof(ApartHeader)) != ssize_t(bytes))
        return 3;
    Header(width, height, bytes);
    return 0;
}

double ProcessCpuSeconds()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return double(spent.tv_sec) + double(spent.tv_nsec) / 1e9;
}

// Threads that spin until the whole process has spent `seconds` of CPU time. The kernel's
// warning at its soft limit is ignored, as a decoder's library might: only the watch, or
// the kernel's hard limit a second later, ends it.
void Spin(int threads, double seconds)
{
    std::signal(SIGXCPU, SIG_IGN);
    std::vector<std::thread> spinning;
    for (int t = 0; t < threads; ++t)
        spinning.emplace_back([seconds] {
            while (ProcessCpuSeconds() < seconds) {}
        });
    for (std::thread& thread : spinning)
        thread.join();
}

// Memory held, every page written, long enough to be seen.
std::vector<unsigned char> Hold(std::size_t megabytes)
{
    std::vector<unsigned char> held(megabytes << 20, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    return held;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::uint32_t width = argc > 3 ? std::uint32_t(std::strtoul(argv[2], nullptr, 10)) : 4;
    const std::uint32_t height = argc > 3 ? std::uint32_t(std::strtoul(argv[3], nullptr, 10)) : 4;
    if (mode == "picture")
        return Picture(width, height, 7);
    if (mode == "size") {
        Header(width, height, 0);
        return 0;
    }
    if (mode == "nothing")
        return 0;
    if (mode == "read") {
        // The file given, as its first pixels.
        struct stat input{};
        fstat(STDIN_FILENO, &input);
        std::vector<unsigned char> bytes(std::size_t(input.st_size));
        if (read(STDIN_FILENO, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return 3;
        return Picture(width, height, 0, bytes);
    }
    // What a decoder may spend before it has read any size.
    if (mode == "spin-undeclared")
        Spin(4, 3.0);
    if (mode == "grow-undeclared")
        Hold(512);
    Header(width, height, 0);
    if (mode == "overclaim") {
        Header(width, height, std::uint64_t(width) * height * 4);
        return 0;
    }
    if (mode == "fail")
        return 1;
    if (mode == "crash")
        std::abort();
    if (mode == "sleep")
        std::this_thread::sleep_for(std::chrono::seconds(5));
    if (mode == "spin")
        Spin(4, 3.0);
    if (mode == "grow")
        Hold(512);
    if (mode == "kernel-limit") {
        // Once the watch has seen the size, the limits it set for it, as the pixels.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        rlimit limit{};
        getrlimit(RLIMIT_CPU, &limit);
        const std::uint32_t both[2] = {std::uint32_t(limit.rlim_cur), std::uint32_t(limit.rlim_max)};
        std::vector<unsigned char> bytes(sizeof both);
        std::memcpy(bytes.data(), both, sizeof both);
        return Picture(width, height, 0, bytes);
    }
    return Picture(width, height, 7);
}
