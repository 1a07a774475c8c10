// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogIstruzioni.h"

#include "Accessibility.h"
#include "DataFolder.h"
#include "TextFile.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
// An instructions text is a page or two; past this the box would only grow slower
// with every line appended, so the rest of a runaway file is left out.
constexpr std::size_t kMaxBytes = 64 * 1024;

const char kMissingText[] = "Istruzioni non disponibili: manca il file Config/Istruzioni.txt.";
const char kCutText[] = "[...]";

// The lines as a text-mode getline loop yields them: a CR before LF belongs to the line
// end, and the read that meets the end of the file still gives a line, empty after a
// final line end. The text is the one the catalogue's reader sees too: up to a Ctrl-Z,
// and in Windows-1252 when the file was written in UTF-8.
std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    TextFile file(path);
    if (!file.IsOpen())
        return std::nullopt;
    std::string bytes;
    for (int c = file.Peek(); c != TextFile::kEnd && bytes.size() <= kMaxBytes; c = file.Peek()) {
        bytes += char(c);
        file.Skip();
    }
    const bool cut = bytes.size() > kMaxBytes;
    if (cut)
        bytes.resize(bytes.rfind('\n', kMaxBytes) + 1);

    std::vector<std::string> lines(1);
    for (char c : bytes) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    if (cut)
        lines.back() = kCutText;
    return lines;
}
} // namespace

BEGIN_MESSAGE_MAP(DialogIstruzioni, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

DialogIstruzioni::DialogIstruzioni(CWnd* parent) : CDialog(IDD, parent)
{
}

void DialogIstruzioni::OnPaint()
{
    CPaintDC dc(this);
    if (m_filled)
        return;
    m_filled = true;
    FillText();
}

void DialogIstruzioni::FillText()
{
    // The working directory is read anew: the instructions follow it, not the game.
    const std::string path = DataFolder::PathIn(DataFolder::CurrentDirectory(), "Istruzioni.txt");
    const std::optional<std::vector<std::string>> lines = ReadLines(path);
    CWnd* edit = GetDlgItem(IDC_EDIT_RISPOSTA1);
    SetAccessibleName(edit->GetSafeHwnd(), "Istruzioni");
    if (!lines) {
        AppendLine(kMissingText);
        TellWhole(kMissingText);
        return;
    }
    std::string whole;
    for (const std::string& line : *lines) {
        AppendLine(line);
        whole += std::string(line.c_str()) + "\n";
    }
    // Appending leaves the text scrolled to its end; the player starts reading at the
    // title.
    edit->SendMessage(EM_SETSEL, 0, 0);
    edit->SendMessage(EM_SCROLLCARET);
    TellWhole(whole);
}

// A screen reader says only the line at the caret of a text it comes to; the whole text
// is the dialog's description, which it says with the dialog's name as the window
// opens. An announcement would be lost in the stream of the fill's own text events.
void DialogIstruzioni::TellWhole(const std::string& text)
{
    SetAccessibleDescription(GetSafeHwnd(), text.c_str());
}

// Appended at the end of the text, never undoable, with the caret kept in view. The box
// takes a C string: a stray NUL byte in the file ends its line there, and must not take
// the line end with it and run two lines together.
void DialogIstruzioni::AppendLine(const std::string& line)
{
    CWnd* edit = GetDlgItem(IDC_EDIT_RISPOSTA1);
    const std::string text = std::string(line.c_str()) + "\r\n";
    const int end = edit->GetWindowTextLength();
    edit->SendMessage(EM_SETSEL, WPARAM(end), LPARAM(end));
    edit->SendMessage(EM_SCROLLCARET);
    edit->SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}
