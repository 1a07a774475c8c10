// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CameraPhotos.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

namespace fs = std::filesystem;

namespace
{

// Photo picks by seed modulo the five names, so CameraQuiz's seeds 0 to 4 each get a different
// photo; seed 5 would be cavallo.jpg again with other noise.
const char* const kBundledPhotos[] = {"cavallo.jpg", "astronauta.jpg", "caffe.jpg", "fotografo.jpg",
                                      "razzo.jpg"};

cv::Mat Photo(cv::Size size, int seed)
{
    const std::string name = kBundledPhotos[std::size_t(seed) % std::size(kBundledPhotos)];
    const cv::Mat small = cv::imread(SAGOMARIO_DATA_DIR "/Config/" + name, cv::IMREAD_COLOR);
    CV_Assert(!small.empty());
    cv::Mat photo;
    cv::resize(small, photo, size, 0, 0, cv::INTER_CUBIC);
    // A quarter of the size each way: enlarged again, one random cell spreads over about 4 pixels,
    // coarser than the per-pixel grain below.
    cv::Mat detail(size / 4, CV_8UC3);
    cv::RNG rng(9 + std::uint64_t(seed));
    rng.fill(detail, cv::RNG::NORMAL, 128, 30);
    cv::resize(detail, detail, size, 0, 0, cv::INTER_CUBIC);
    // The detail averages 128, and 128 × 0.25 = 32, so the -32 keeps the photo's mean brightness
    // about where it was.
    cv::addWeighted(photo, 1.0, detail, 0.25, -32, photo);
    cv::Mat grain(size, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, 0, 4);
    photo += grain;
    return photo;
}

// Octaves of random noise, each twice as fine and half as strong as the one before.
cv::Mat FractalNoise(cv::Size size, int seed)
{
    cv::Mat sum(size, CV_32FC3, cv::Scalar::all(0));
    cv::RNG rng(21 + std::uint64_t(seed));
    float amplitude = 1.0f;
    // At width 4000 the cells run 4, 8, ... 4096, eleven octaves; the last has more cells than
    // pixels and is shrunk to fit.
    for (int cells = 4; cells < size.width * 2; cells *= 2, amplitude *= 0.5f) {
        cv::Mat octave(std::max(2, cells * 3 / 4), cells, CV_32FC3);
        rng.fill(octave, cv::RNG::UNIFORM, -1.0, 1.0);
        cv::resize(octave, octave, size, 0, 0, cv::INTER_CUBIC);
        sum += amplitude * octave;
    }
    cv::Mat noise;
    // The sum's range depends on the draw, so it is stretched to 0..255 before the conversion to
    // bytes.
    cv::normalize(sum, sum, 0, 255, cv::NORM_MINMAX);
    sum.convertTo(noise, CV_8UC3);
    return noise;
}

std::string SizeName(cv::Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

// `which` must be 0, 1 or 2, as it indexes the table directly.
cv::Size CameraSize(int which)
{
    static const cv::Size sizes[] = {{4000, 3000}, {6000, 4000}, {8160, 6120}};
    return sizes[which];
}

// Looks in this process's map, then on disk, and only then makes the picture. The returned
// reference stays valid because map entries don't move and none is erased.
const std::string& CameraPicture(bool noise, cv::Size size, int seed)
{
    static std::map<std::tuple<bool, int, int, int>, std::string> paths;
    const auto key = std::make_tuple(noise, size.width, size.height, seed);
    auto found = paths.find(key);
    if (found != paths.end())
        return found->second;
    const fs::path folder = fs::temp_directory_path() / "sagomario-camera-pictures";
    fs::create_directories(folder);
    const fs::path path = folder / (std::string(noise ? "noise-" : "photo-") + SizeName(size) + "-" +
                                    std::to_string(seed) + ".jpg");
    // A kept file is matched by name alone: after changing Photo or FractalNoise, delete the
    // folder or the old pictures are used.
    if (!fs::exists(path)) {
        // Written under another name and then renamed, so an interrupted run leaves no partial
        // JPEG under the final name. The ending stays .jpg because imwrite chooses the format by
        // it.
        const fs::path made = path.string() + ".part.jpg";
        cv::imwrite(made.string(), noise ? FractalNoise(size, seed) : Photo(size, seed),
                    {cv::IMWRITE_JPEG_QUALITY, 92});
        fs::rename(made, path);
    }
    return paths.emplace(key, path.string()).first->second;
}

std::string CameraQuiz(cv::Size size)
{
    const fs::path base = fs::temp_directory_path() / ("sagomario-camera-quiz-" + SizeName(size));
    const fs::path config = base / "Config";
    fs::create_directories(config);
    const fs::path bundled = fs::path(SAGOMARIO_DATA_DIR) / "Config";
    for (const char* name :
         {"intro.jpeg", "OK.JPG", "NO.JPG", "WAIT.JPG", "OK.wav", "NO.wav", "Istruzioni.txt"})
        fs::copy_file(bundled / name, config / name, fs::copy_options::skip_existing);
    // Rewritten at each call, unlike the pictures; binary mode keeps the \r\n endings exactly as
    // given.
    std::ofstream catalogue(config / "Config.txt", std::ios::binary);
    for (int k = 0; k < 10; ++k) {
        const std::string name = "foto" + std::to_string(k) + ".jpg";
        // k = 5 gives noise with seed 2. The check also spares making a picture whose copy is
        // already here.
        if (!fs::exists(config / name))
            fs::copy_file(CameraPicture(k % 2 == 1, size, k / 2), config / name);
        const std::string answer = "Foto " + std::to_string(k);
        // Five lines a question: the picture, three choices, then the first choice repeated as the
        // answer.
        catalogue << name << "\r\n" << answer << "\r\nAltro\r\nAltro ancora\r\n" << answer << "\r\n";
    }
    return base.string();
}
