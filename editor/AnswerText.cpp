// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerText.h"

#include <Windows1252.h>

#include <QVector>

// Vets text for a catalogue line and converts it to and from Windows-1252. LineRefusal has to be
// asked first, because ToCatalogue refuses nothing and puts a question mark for what it cannot
// convert.
QString LineRefusal(const QString& text)
{
    // In UCS-4 a character outside the basic plane counts, and is named, as one instead of two
    // surrogates.
    const QVector<uint> characters = text.toUcs4();
    for (const uint c : characters) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return QStringLiteral("una riga del catalogo non può contenere a capo né caratteri di controllo");
        if (Windows1252::FromUnicode(char32_t(c)) < 0)
            return QStringLiteral(
                       "«%1» non esiste in Windows-1252, la codifica del catalogo: il gioco mostrerebbe "
                       "«?»")
                .arg(QString::fromUcs4(&c, 1));
    }
    // Exactly 49 pass and 50 do not; a bad character is reported before the length.
    if (characters.size() > kLongestAnswer)
        return LengthLimit();
    return {};
}

QString LengthLimit()
{
    return QStringLiteral("al massimo %1 caratteri: il gioco non legge oltre").arg(kLongestAnswer);
}

std::string ToCatalogue(const QString& text)
{
    std::string bytes;
    for (const uint c : text.toUcs4()) {
        const int byte = Windows1252::FromUnicode(char32_t(c));
        bytes += char(byte < 0 ? '?' : byte);
    }
    return bytes;
}

QString FromCatalogue(const std::string& bytes)
{
    return QString::fromStdString(Windows1252::ToUtf8(bytes));
}
