// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// sagomario-decode: decodes a HEIF or WebP picture for the editor's import, apart from the
// editor, which watches what it spends (DecodeApart.h). It reads the file on its standard
// input and writes the picture on its standard output, both files, as ApartPicture.h lays
// them out. With --size it only reads the picture's size.

#include "ApartPicture.h"

#include <PictureBudget.h>
#include <PictureLimits.h>

#include <libheif/heif.h>
#include <webp/decode.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

constexpr int kRefused = 1;
constexpr int kMisused = 2;

struct HeifContextFree
{
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleFree
{
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageFree
{
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using HeifContext = std::unique_ptr<heif_context, HeifContextFree>;
using HeifHandle = std::unique_ptr<heif_image_handle, HeifHandleFree>;
using HeifImage = std::unique_ptr<heif_image, HeifImageFree>;

// A file mapped whole, read-only.
struct Mapped
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

Mapped MapInput()
{
    struct stat input
    {};
    if (fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode) || input.st_size <= 0 ||
        std::uint64_t(input.st_size) > kMaxPictureFileBytes)
        return {};
    void* mapped = mmap(nullptr, std::size_t(input.st_size), PROT_READ, MAP_PRIVATE, STDIN_FILENO, 0);
    if (mapped == MAP_FAILED)
        return {};
    return {static_cast<const unsigned char*>(mapped), std::size_t(input.st_size)};
}

bool WithinLimits(int width, int height)
{
    return width > 0 && height > 0 && width < kMaxSide && height < kMaxSide &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPixels;
}

bool WriteHeader(int width, int height, std::uint64_t bytes)
{
    ApartHeader header{};
    std::memcpy(header.mark, kApartMark, sizeof kApartMark);
    header.width = std::uint32_t(width);
    header.height = std::uint32_t(height);
    header.bytes = bytes;
    return pwrite(STDOUT_FILENO, &header, sizeof header, 0) == ssize_t(sizeof header);
}

// The output file sized for the header and the rows of red, green, blue and alpha, which
// `fill` writes; then the header that says they are all there.
template <typename Fill>
bool WriteRows(int width, int height, const Fill& fill)
{
    const std::size_t rows = std::size_t(width) * 4 * std::size_t(height);
    const std::size_t bytes = sizeof(ApartHeader) + rows;
    if (ftruncate(STDOUT_FILENO, off_t(bytes)) != 0)
        return false;
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, STDOUT_FILENO, 0);
    if (mapped == MAP_FAILED)
        return false;
    const bool filled = fill(static_cast<unsigned char*>(mapped) + sizeof(ApartHeader));
    munmap(mapped, bytes);
    return filled && WriteHeader(width, height, rows);
}

// The primary picture, its boxes read but nothing decoded; the library itself refuses
// sides at or over the game's largest.
HeifHandle PrimaryPicture(const Mapped& file, HeifContext& context)
{
    context.reset(heif_context_alloc());
    if (!context)
        return nullptr;
    heif_context_set_maximum_image_size_limit(context.get(), kMaxSide - 1);
    if (heif_context_read_from_memory_without_copy(context.get(), file.data, file.size, nullptr).code !=
        heif_error_Ok)
        return nullptr;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok)
        return nullptr;
    return HeifHandle(handle);
}

// The rows of the decoded picture after the header. The grid a picture is made of is
// only known as it decodes, so what it gives must have the size its boxes declared.
bool WritePicture(const HeifHandle& handle, int width, int height)
{
    // The library turns and mirrors the picture as its boxes say: upright, as a phone shows it.
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)
            .code != heif_error_Ok)
        return false;
    const HeifImage image(decoded);
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (pixels == nullptr || heif_image_get_width(image.get(), heif_channel_interleaved) != width ||
        heif_image_get_height(image.get(), heif_channel_interleaved) != height || stride < width * 4)
        return false;
    return WriteRows(width, height, [&](unsigned char* out) {
        const std::size_t row = std::size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::memcpy(out + std::size_t(y) * row, pixels + std::size_t(y) * std::size_t(stride), row);
        return true;
    });
}

// WebP: its header read by the library, then its rows decoded straight into the output.
int DecodeWebP(const Mapped& file, bool sizeOnly)
{
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(file.data, file.size, &width, &height) || !WithinLimits(width, height) ||
        !WriteHeader(width, height, 0))
        return kRefused;
    if (sizeOnly)
        return 0;
    const bool written = WriteRows(width, height, [&](unsigned char* out) {
        const std::size_t bytes = std::size_t(width) * 4 * std::size_t(height);
        return WebPDecodeRGBAInto(file.data, file.size, out, bytes, width * 4) != nullptr;
    });
    return written ? 0 : kRefused;
}

int DecodeHeif(const Mapped& file, bool sizeOnly)
{
    HeifContext context;
    const HeifHandle handle = PrimaryPicture(file, context);
    if (!handle)
        return kRefused;
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (!WithinLimits(width, height) || !WriteHeader(width, height, 0))
        return kRefused;
    if (sizeOnly)
        return 0;
    return WritePicture(handle, width, height) ? 0 : kRefused;
}

} // namespace

int main(int argc, char** argv)
{
    const bool heif = argc >= 2 && std::strcmp(argv[1], "heif") == 0;
    const bool webp = argc >= 2 && std::strcmp(argv[1], "webp") == 0;
    const bool sizeOnly = argc == 3 && std::strcmp(argv[2], "--size") == 0;
    if ((!heif && !webp) || argc > 3 || (argc == 3 && !sizeOnly)) {
        std::fprintf(stderr, "uso: sagomario-decode heif|webp [--size] < FILE > IMMAGINE\n");
        return kMisused;
    }
    // Started by the editor, for the editor: ended with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const Mapped file = MapInput();
    if (file.data == nullptr) {
        std::fprintf(stderr, "sagomario-decode: l'ingresso non è un file leggibile\n");
        return kMisused;
    }
    return heif ? DecodeHeif(file, sizeOnly) : DecodeWebP(file, sizeOnly);
}
