#pragma once

#include "Pictures.h"
#include "TempFolder.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <string>
#include <vector>

/// One question of a catalogue: picture name, three answers and the correct one, as
/// Windows-1252 bytes.
struct Question
{
    std::string picture;
    std::string answers[3];
    std::string correct;
};

/// A working directory with a Config data folder, made the process's working directory
/// for the fixture's life, as the game is started from its folder.
class GameFolder
{
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path Config() const { return m_folder.Root() / "Config"; }
    /// Five lines per question, CR LF line ends.
    void WriteCatalogue(const std::vector<Question>& questions) const;
    /// Written losslessly whatever the name says: the reader goes by the content.
    void WritePicture(const std::string& name, const cv::Mat& picture) const;
    /// OK.JPG green, NO.JPG red, WAIT.JPG blue.
    void WriteResultPictures() const;

private:
    TempFolder m_folder{"sagomario-ui"};
    std::filesystem::path m_previous;
};

/// A picture with strong edges, that show at every threshold, and faint ones, that show
/// only low down; each seed gives another.
cv::Mat QuestionPicture(cv::Size size, int seed);

extern const cv::Vec3b kOkColour;
extern const cv::Vec3b kNoColour;
extern const cv::Vec3b kWaitColour;
