#pragma once

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <string>
#include <vector>

/// A small quiz that plays without a fault, in a temporary folder removed afterwards:
/// ten questions on pictures with strong and faint edges, the intro, the result pictures,
/// the sounds and the instructions. Tests break one thing in it.
class QuizFolder
{
public:
    QuizFolder();
    ~QuizFolder();
    QuizFolder(const QuizFolder&) = delete;
    QuizFolder& operator=(const QuizFolder&) = delete;

    std::string Base() const { return m_base.string(); }
    std::filesystem::path Config() const { return m_base / "Config"; }

    /// The catalogue's lines (Windows-1252), written with CR LF after each by WriteCatalogue.
    std::vector<std::string> lines;
    void WriteCatalogue() const;
    void Write(const std::string& name, const std::string& bytes) const;
    void WritePicture(const std::string& name, const cv::Mat& picture) const;
    void Remove(const std::string& name) const;

private:
    std::filesystem::path m_base;
};

/// A bright frame, whose edges show from 300 on, over a faint texture, which shows only
/// near 0; each seed gives another texture.
cv::Mat QuizPicture(cv::Size size, int seed);
/// A picture whose only edge is a grey step of the given contrast, over a faint texture.
cv::Mat StepPicture(cv::Size size, int contrast);
/// The highest threshold at which cv::Canny marks any pixel of the picture; -1 for none.
int FirstEdgeThreshold(const cv::Mat& picture);
