// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayableQuiz.h"

#include "Pictures.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sndfile.h>

#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Writes a tenth of a second of mono sound: 800 samples at 8000 per second. The ramp starts again
// after 20 samples, so its peak is 19 * 1000 = 19000, which fits a short.
void WriteSound(const fs::path& path)
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(path.c_str(), SFM_WRITE, &info);
    if (sound == nullptr)
        throw std::runtime_error("cannot write a sound");
    std::vector<short> samples(800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = short((i % 20) * 1000);
    sf_write_short(sound, samples.data(), sf_count_t(samples.size()));
    sf_close(sound);
}

// Values within a few levels of each other: no gradient reaches 300.
cv::Mat FaintTexture(cv::Size size, int seed, int level)
{
    cv::Mat texture(size, CV_8UC3);
    cv::RNG random(std::uint64_t(seed) + 1);
    random.fill(texture, cv::RNG::UNIFORM, cv::Scalar::all(level), cv::Scalar::all(level + 7));
    return texture;
}
} // namespace

// Question k gets five lines and its right answer is answers[k % 3], so the right place moves. For
// k = 1 that is the second answer, the accented Windows-1252 one, so a byte above 127 stands both
// as an answer and as the correct line.
PlayableQuiz::PlayableQuiz()
{
    for (int k = 0; k < 10; ++k) {
        const std::string picture = "q" + std::to_string(k) + ".png";
        WritePicture(*this, picture, QuizPicture(cv::Size(200, 125), k));
        const std::string answers[3] = {"Risposta " + std::to_string(k) + "a", k == 1 ? "Caff\xe8" : "Risposta " + std::to_string(k) + "b",
                                        "Risposta " + std::to_string(k) + "c"};
        lines.insert(lines.end(), {picture, answers[0], answers[1], answers[2], answers[k % 3]});
    }
    // Must follow the loop: it writes what `lines` holds by now, 50 lines.
    WriteCatalogue();
    const cv::Mat small = QuizPicture(cv::Size(48, 48), 20);
    for (const char* name : {"intro.jpeg", "OK.JPG", "NO.JPG", "WAIT.JPG"})
        cv::imwrite((Config() / name).string(), small);
    WriteSound(Config() / "OK.wav");
    WriteSound(Config() / "NO.wav");
    Write("Istruzioni.txt", "Indovina l'immagine dal suo contorno.\r\n");
}

// For 200 x 125 the frame is 120 x 75 at (40, 25). The ground holds values 0 to 6 and the frame
// 248 to 254, as the upper bound of a uniform fill is left out.
cv::Mat QuizPicture(cv::Size size, int seed)
{
    cv::Mat picture = FaintTexture(size, seed, 0);
    const cv::Rect frame(size.width / 5, size.height / 5, size.width * 3 / 5, size.height * 3 / 5);
    FaintTexture(frame.size(), seed + 100, 248).copyTo(picture(frame));
    return picture;
}

cv::Mat StepPicture(cv::Size size, int contrast)
{
    cv::Mat picture = FaintTexture(size, 7, 100);
    // colRange shares the picture's pixels, so adding to `right` changes `picture` itself. The sum
    // stops at 255.
    cv::Mat right = picture.colRange(size.width / 2, size.width);
    right += cv::Scalar::all(contrast);
    return picture;
}

int FirstEdgeThreshold(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::Mat edges;
    // Goes down from 300, so the first threshold with an edge is the highest. A flat picture has
    // none even at 0.
    for (int t = 300; t >= 0; --t) {
        cv::Canny(grey, edges, t, 3.0 * t, 3, false);
        if (cv::countNonZero(edges) > 0)
            return t;
    }
    return -1;
}
