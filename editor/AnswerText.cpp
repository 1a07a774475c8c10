// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerText.h"

#include <Windows1252.h>

#include <QStringList>
#include <QVector>

// Checks text against what a catalogue line can hold and converts between Qt strings and
// Windows-1252 bytes. LineRefusal stops at the first obstacle, while KeptOfLine drops or replaces
// the offending characters and collects what to tell. The loops walk code points, not UTF-16
// units, so that a character outside the basic plane is tested and named as one.
QString LineRefusal(const QString& text)
{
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
    // Each character has passed the loop by now, so it takes one Windows-1252 byte and this count
    // is also the line's length in bytes.
    if (characters.size() > kLongestAnswer)
        return LengthLimit();
    return {};
}

// The result is not cut to the limit, so LineRefusal can still refuse it for its length.
QString KeptOfLine(const QString& text, QString& why)
{
    QVector<uint> kept;
    QStringList lacking;
    bool controls = false;
    for (const uint c : text.toUcs4()) {
        const bool blank = c == '\n' || c == '\r' || c == '\t';
        // Each blank gives its own space: a CR LF pair becomes two.
        if (blank) {
            kept << ' ';
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            controls = true;
        } else if (Windows1252::FromUnicode(char32_t(c)) < 0) {
            const QString shown = QStringLiteral("«%1»").arg(QString::fromUcs4(&c, 1));
            // A character pasted many times is named once.
            if (!lacking.contains(shown))
                lacking << shown;
        } else {
            kept << c;
        }
        controls = controls || blank;
    }
    QStringList told;
    if (lacking.size() == 1)
        told << QStringLiteral("%1 non esiste in Windows-1252, la codifica del catalogo: l'editor lo lascia fuori")
                    .arg(lacking.front());
    else if (!lacking.isEmpty())
        told << QStringLiteral("%1 non esistono in Windows-1252, la codifica del catalogo: l'editor li lascia fuori")
                    .arg(lacking.join(QStringLiteral(", ")));
    if (controls)
        told << QStringLiteral("una riga del catalogo non può contenere a capo né caratteri di controllo: "
                               "l'editor mette uno spazio al posto degli a capo");
    why = told.join(QStringLiteral("; "));
    return QString::fromUcs4(kept.constData(), kept.size());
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
        // A character without a Windows-1252 byte becomes '?', so text that skipped LineRefusal
        // loses it here silently.
        bytes += char(byte < 0 ? '?' : byte);
    }
    return bytes;
}

QString FromCatalogue(const std::string& bytes)
{
    return QString::fromStdString(Windows1252::ToUtf8(bytes));
}
