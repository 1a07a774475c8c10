// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFile.h"

#include "Windows1252.h"

#include <algorithm>

namespace
{
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kChunk = 4096;
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the sequence that a lead byte opens, or 0 when it cannot open one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

enum class Sequence
{
    Valid,
    Invalid,
    Cut, // valid so far, but the bytes end before it does
};

// Checks the UTF-8 sequence at bytes[at] and gives its character; overlong forms,
// surrogates and characters past U+10FFFF are invalid.
Sequence ReadSequence(const std::string& bytes, std::size_t at, std::size_t& length, char32_t& character)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    length = SequenceLength(lead);
    if (length == 0)
        return Sequence::Invalid;
    if (length == 1) {
        character = lead;
        return Sequence::Valid;
    }
    character = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size())
            return Sequence::Cut;
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return Sequence::Invalid;
        if (i == 1) {
            // The second byte's range is what rules out overlong forms and surrogates.
            if ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F) ||
                (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F))
                return Sequence::Invalid;
        }
        character = (character << 6) | (next & 0x3F);
    }
    return Sequence::Valid;
}

// UTF-8 up to a Ctrl-Z, with at least one multi-byte sequence; a sequence cut by the
// end of the sample counts as valid when the file goes on after it.
bool LooksLikeUtf8(const std::string& sample, bool fileGoesOn)
{
    bool multiByte = false;
    for (std::size_t at = 0; at < sample.size() && sample[at] != kCtrlZ;) {
        std::size_t length = 0;
        char32_t character = 0;
        switch (ReadSequence(sample, at, length, character)) {
        case Sequence::Invalid:
            return false;
        case Sequence::Cut:
            return fileGoesOn && multiByte;
        case Sequence::Valid:
            break;
        }
        multiByte = multiByte || length > 1;
        at += length;
    }
    return multiByte;
}
} // namespace

TextFile::TextFile(const std::string& path) : m_file(path, std::ios::binary)
{
    m_open = m_file.is_open();
    if (!m_open)
        return;
    m_raw.resize(kSniffBytes);
    m_file.read(m_raw.data(), std::streamsize(kSniffBytes));
    m_raw.resize(std::size_t(m_file.gcount()));
    const bool goesOn = m_raw.size() == kSniffBytes && m_file.peek() != std::char_traits<char>::eof();
    m_facts.byteOrderMark = m_raw.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    if (LooksLikeUtf8(m_raw, goesOn)) {
        m_facts.encoding = TextEncoding::Utf8;
        if (m_facts.byteOrderMark)
            m_raw.erase(0, kByteOrderMark.size());
    }
    Decode(!goesOn);
}

int TextFile::Peek(std::size_t ahead)
{
    while (m_pos + ahead >= m_text.size() && Fill()) {
    }
    return m_pos + ahead < m_text.size() ? static_cast<unsigned char>(m_text[m_pos + ahead]) : kEnd;
}

void TextFile::Skip(std::size_t count)
{
    Peek(count == 0 ? 0 : count - 1);
    m_pos = std::min(m_pos + count, m_text.size());
}

// Decodes more of the file; false once there is nothing more to decode.
bool TextFile::Fill()
{
    if (m_ended)
        return false;
    m_text.erase(0, m_pos);
    m_pos = 0;
    const std::size_t before = m_text.size();
    char chunk[kChunk];
    m_file.read(chunk, std::streamsize(sizeof chunk));
    m_raw.append(chunk, std::size_t(m_file.gcount()));
    Decode(m_file.gcount() == 0);
    return m_text.size() > before || !m_ended;
}

// Turns the raw bytes into characters; a UTF-8 sequence cut by the end of what has been
// read waits for the next bytes, unless the file has ended.
void TextFile::Decode(bool atEndOfFile)
{
    std::size_t at = 0;
    while (at < m_raw.size() && !m_ended) {
        if (m_raw[at] == kCtrlZ) {
            m_facts.ctrlZ = true;
            m_ended = true;
            break;
        }
        if (m_facts.encoding == TextEncoding::Windows1252) {
            Emit(m_raw[at++]);
            continue;
        }
        std::size_t length = 0;
        char32_t character = 0;
        const Sequence sequence = ReadSequence(m_raw, at, length, character);
        if (sequence == Sequence::Cut && !atEndOfFile)
            break;
        if (sequence != Sequence::Valid) {
            // Past the sample a file can still go wrong; a stray byte shows as one '?'.
            Emit('?');
            ++at;
            continue;
        }
        const int byte = Windows1252::FromUnicode(character);
        Emit(byte < 0 ? '?' : char(byte));
        at += length;
    }
    m_raw.erase(0, at);
    if (atEndOfFile && m_raw.empty())
        m_ended = true;
    if (m_ended)
        m_raw.clear();
}

void TextFile::Emit(char c)
{
    m_facts.nul = m_facts.nul || c == '\0';
    m_text += c;
}

TextFileFacts InspectTextFile(const std::string& path)
{
    TextFile file(path);
    if (!file.IsOpen())
        return {};
    while (file.Peek() != TextFile::kEnd)
        file.Skip();
    return file.Facts();
}
