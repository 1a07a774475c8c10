#include "DataFolder.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(DataFolder_PathOf, ResolvesInsideTheFolderAndRefusesEverythingElse)
{
    TempDataFolder folder;
    folder.Write("gatto.jpg", "x");
    folder.Write("foto/Cane.JPG", "x");
    folder.Write("../segreto.jpg", "x");
    fs::create_directory(folder.Config() / "vuota");
    ASSERT_EQ(mkfifo((folder.Config() / "tubo.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.Config() / "zero.jpg");

    const std::string config = folder.Config().string() + "/";
    struct Case
    {
        const char* name;
        std::string path;
    } cases[] = {
        {"gatto.jpg", config + "gatto.jpg"},
        {"foto\\Cane.JPG", config + "foto/Cane.JPG"},
        {"foto/Cane.JPG", config + "foto/Cane.JPG"},
        {"FOTO\\cane.jpg", config + "foto/Cane.JPG"},
        {"GATTO.JPG", config + "gatto.jpg"},
        {"foto\\..\\gatto.jpg", config + "gatto.jpg"},
        {".\\gatto.jpg", config + "gatto.jpg"},
        {"mancante.jpg", config + "mancante.jpg"},
        {"..\\segreto.jpg", ""},
        {"foto/../../segreto.jpg", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"C:\\foto\\gatto.jpg", ""},
        {"vuota", ""},
        {"tubo.jpg", ""},
        {"zero.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder::PathOf(c.name), c.path);
    }
}
