#include "CatalogueReader.h"

#include "DataFolder.h"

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
    explicit LineScanner(const std::string& path) : m_file(path, std::ios::binary)
    {
        m_failed = !m_file.is_open();
    }

    // Stores the next line in text; returns true when the end of the file came first.
    bool Next(std::string& text)
    {
        text.clear();
        if (m_failed)
            return false;
        for (;;) {
            const int c = Peek(0);
            if (c == kEnd)
                return true;
            if (c == '\n' || (c == '\r' && Peek(1) == '\n')) {
                m_pos += (c == '\r') ? 2 : 1;
                return false;
            }
            if (int(text.size()) == CatalogueReader::kMaxLine) {
                m_failed = true;
                return false;
            }
            text += char(c);
            ++m_pos;
        }
    }

private:
    static constexpr int kEnd = -1;

    int Peek(std::size_t ahead)
    {
        while (m_pos + ahead >= m_buffer.size() && Fill()) {
        }
        return m_pos + ahead < m_buffer.size() ? static_cast<unsigned char>(m_buffer[m_pos + ahead]) : kEnd;
    }

    bool Fill()
    {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
        char chunk[4096];
        m_file.read(chunk, sizeof chunk);
        m_buffer.append(chunk, std::size_t(m_file.gcount()));
        return m_file.gcount() > 0;
    }

    std::ifstream m_file;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_failed = false;
};
} // namespace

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
    LineScanner scanner(DataFolder::PathOf("Config.txt"));
    std::string text;
    for (int i = 0;; ++i) {
        const bool atEnd = scanner.Next(text);
        if (i == cursor) {
            cursor += step;
            return text;
        }
        if (atEnd)
            return text;
    }
}
