// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FilesCheck.h"

#include "Findings.h"
#include "TextCheck.h"
#include "Texts.h"

#include <DataFolder.h>
#include <PictureCache.h>
#include <QuizNotions.h>

#include <sndfile.h>


namespace
{
// Looks up each file of a fixed table in the data folder, tries to open the pictures and sounds,
// has the text's encoding checked, and reports problems as warnings that say what the player would
// meet. CheckOtherFiles drives it all: the lookup decides whether there is a file to try, Fault
// picks the trial by kind, and an empty string means no fault. One file can earn more than one
// warning.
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

// To have another file checked, add an entry here; its last text must read well after both "manca:
// " and a fault's name.
const OtherFile kOtherFiles[] = {
    {kIntroPicture, Kind::Picture, "all'avvio la finestra d'apertura resta vuota"},
    {kRightPicture, Kind::Picture, "dopo una risposta esatta l'area del risultato non cambia"},
    {kWrongPicture, Kind::Picture, "dopo una risposta sbagliata l'area del risultato non cambia"},
    {kWaitPicture, Kind::Picture,
     "dopo ogni risposta l'area del risultato mostra l'immagine intera della domanda"},
    {kRightSound, Kind::Sound, "una risposta esatta suona il suono predefinito del sistema"},
    {kWrongSound, Kind::Sound, "una risposta sbagliata suona il suono predefinito del sistema"},
    {kInstructionsFile, Kind::Text, "il pulsante Istruzioni mostra \"Istruzioni non disponibili\""},
};

// Why the sound library cannot play the file; empty when it can.
std::string SoundFault(const std::string& path)
{
    // Zeroed because libsndfile wants the format field at 0 when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    if (sound == nullptr)
        return std::string("suono illeggibile (") + sf_strerror(nullptr) + ")";
    sf_close(sound);
    // A file can open properly and still hold no audio; the frame count was filled in by the
    // opening, so it outlives the close.
    if (info.frames <= 0)
        return "suono vuoto";
    return {};
}

std::string Fault(const OtherFile& file, const std::string& path)
{
    switch (file.kind) {
    case Kind::Picture:
        return SharedPictures().Read(path).empty() ? "immagine illeggibile" : std::string();
    case Kind::Sound:
        return SoundFault(path);
    // Texts have no trial of their own here; CheckTextEncoding adds their findings directly.
    case Kind::Text:
        break;
    }
    return {};
}
} // namespace

void CheckOtherFiles(const std::string& base, Findings& findings)
{
    for (const OtherFile& file : kOtherFiles) {
        const DataFolder::FoundPath found = DataFolder::FindIn(base, file.name);
        // When the lookup gives no path, the warning names the place where the file was expected.
        const std::string shown = found.path.empty() ? std::string("Config/") + file.name : ShownPath(base, found.path);
        if (found.match == DataFolder::NameMatch::Missing || found.match == DataFolder::NameMatch::Refused) {
            findings.Warning(FindingKind::OtherFile, std::nullopt, shown, 0,
                             std::string("manca: ") + file.withoutIt);
            continue;
        }
        // A file found only by a near name is still usable, so it gets this warning and then goes
        // through the same trials under the path found.
        if (found.match == DataFolder::NameMatch::Fallback)
            findings.Warning(FindingKind::OtherFile, std::nullopt, shown, 0, FoundOnlyAs(file.name));
        const std::string fault = Fault(file, found.path);
        if (!fault.empty())
            findings.Warning(FindingKind::OtherFile, std::nullopt, shown, 0, fault + ": " + file.withoutIt);
        if (file.kind == Kind::Text)
            CheckTextEncoding(found.path, shown, findings);
    }
}
