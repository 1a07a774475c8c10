// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnsiText.h"

#include <QByteArray>
#include <QTextCodec>

namespace
{
QTextCodec* Codec()
{
    // Looked up once, on the first call; Qt owns the codec, so it is not deleted here.
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1252");
    return codec;
}
} // namespace

namespace AnsiText
{
QString ToQt(std::string_view bytes)
{
    return Codec()->toUnicode(bytes.data(), int(bytes.size()));
}

std::string FromQt(const QString& text)
{
    const QByteArray bytes = Codec()->fromUnicode(text);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Only CR LF pairs change; a lone CR stays.
QString ToQtLines(std::string_view bytes)
{
    return ToQt(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string FromQtLines(const QString& text)
{
    // A copy, as replace() works in place. `text` must hold bare LF breaks: a CR LF would become
    // CR CR LF.
    QString windows = text;
    return FromQt(windows.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}
} // namespace AnsiText
