#include "FilesCheck.h"

#include "Findings.h"
#include "Texts.h"

#include <DataFolder.h>
#include <PictureReader.h>

#include <sndfile.h>

#include <filesystem>

namespace
{
enum class Kind
{
    Picture,
    Sound,
    Text,
};

struct OtherFile
{
    const char* name;
    Kind kind;
    const char* withoutIt; // what the player meets when the file is missing or unusable
};

const OtherFile kOtherFiles[] = {
    {"intro.jpeg", Kind::Picture, "all'avvio la finestra d'apertura resta vuota"},
    {"OK.JPG", Kind::Picture, "dopo una risposta esatta l'area del risultato non cambia"},
    {"NO.JPG", Kind::Picture, "dopo una risposta sbagliata l'area del risultato non cambia"},
    {"WAIT.JPG", Kind::Picture, "dopo ogni risposta l'area del risultato mostra l'immagine intera della domanda"},
    {"OK.wav", Kind::Sound, "una risposta esatta suona il suono predefinito del sistema"},
    {"NO.wav", Kind::Sound, "una risposta sbagliata suona il suono predefinito del sistema"},
    {"Istruzioni.txt", Kind::Text, "il pulsante Istruzioni mostra \"Istruzioni non disponibili\""},
};

// Why the sound library cannot play the file; empty when it can.
std::string SoundFault(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (sound == nullptr)
        return std::string("suono illeggibile (") + sf_strerror(nullptr) + ")";
    sf_close(sound);
    if (info.frames <= 0)
        return "suono vuoto";
    return {};
}

std::string Fault(const OtherFile& file, const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return "manca";
    switch (file.kind) {
    case Kind::Picture:
        return ReadPicture(path).empty() ? "immagine illeggibile" : std::string();
    case Kind::Sound:
        return SoundFault(path);
    case Kind::Text:
        break;
    }
    return {};
}
} // namespace

void CheckOtherFiles(const std::string& base, Findings& findings)
{
    for (const OtherFile& file : kOtherFiles) {
        const std::string path = DataFolder::PathIn(base, file.name);
        const std::string fault = Fault(file, path);
        if (!fault.empty())
            findings.Warning(path.empty() ? std::string("Config/") + file.name : ShownPath(base, path), 0,
                             fault + ": " + file.withoutIt);
    }
}
