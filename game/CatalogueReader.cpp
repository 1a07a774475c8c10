// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueReader.h"

#include "DataFolder.h"
#include "TextFile.h"

#include <fstream>

namespace
{
// One pass over the catalogue, reading lines the way a text stream's getline into a
// 50-character buffer does: a CR before LF is part of the line end, as Windows text
// mode has it; a line that fills the buffer leaves the stream failed for the rest of
// the pass.
class LineScanner
{
public:
    explicit LineScanner(const std::string& path) : m_file(path)
    {
        m_failed = !m_file.IsOpen();
    }

    // Stores the next line in text; returns true when the end of the file came first.
    bool Next(std::string& text)
    {
        text.clear();
        if (m_failed)
            return false;
        for (;;) {
            const int c = m_file.Peek();
            if (c == TextFile::kEnd)
                return true;
            if (c == '\n' || (c == '\r' && m_file.Peek(1) == '\n')) {
                m_file.Skip(c == '\r' ? 2 : 1);
                return false;
            }
            if (int(text.size()) == CatalogueReader::kMaxLine) {
                m_failed = true;
                return false;
            }
            text += char(c);
            m_file.Skip();
        }
    }

private:
    TextFile m_file;
    bool m_failed = false;
};

// The line went into a C string buffer: a NUL byte ends its text, though the bytes
// after it were read, and counted, all the same.
std::string AsCString(const std::string& text)
{
    return text.c_str();
}
} // namespace

CatalogueReader::Availability CatalogueReader::Check() const
{
    const DataFolder::FoundPath found = m_folder->Find(kCatalogueFile);
    switch (found.match) {
    case DataFolder::NameMatch::Missing:
        return Availability::Missing;
    case DataFolder::NameMatch::Refused:
        return Availability::NotAFile;
    default:
        break;
    }
    const bool opens = std::ifstream(found.path, std::ios::binary).is_open();
    return opens ? Availability::Readable : Availability::Unreadable;
}

std::string CatalogueReader::ReadPictureName()
{
    return ReadLine(m_pictureCursor, 5);
}

std::string CatalogueReader::ReadAnswer()
{
    return ReadLine(m_answerCursor, 1);
}

std::string CatalogueReader::ReadCorrectAnswer()
{
    return ReadLine(m_correctCursor, 5);
}

void CatalogueReader::SkipAnswerLines(int count)
{
    m_answerCursor += count;
}

void CatalogueReader::Rewind()
{
    m_pictureCursor = 0;
    m_answerCursor = 1;
    m_correctCursor = 4;
}

std::string CatalogueReader::ReadLine(int& cursor, int step)
{
    // Opened afresh every time, so an edit of the catalogue is seen by the next read.
    LineScanner scanner(m_folder->PathOf(kCatalogueFile));
    std::string text;
    for (int i = 0;; ++i) {
        const bool atEnd = scanner.Next(text);
        if (i == cursor) {
            cursor += step;
            return AsCString(text);
        }
        if (atEnd)
            return AsCString(text);
    }
}
