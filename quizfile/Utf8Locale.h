// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <locale.h>

/// libarchive converts names from and into the thread's locale: while this lives, UTF-8
/// for this thread alone, as nothing process-wide may change while other threads run.
class Utf8Locale
{
public:
    Utf8Locale() : m_utf8(newlocale(LC_ALL_MASK, "C.UTF-8", nullptr))
    {
        if (m_utf8 != nullptr)
            m_before = uselocale(m_utf8);
    }
    ~Utf8Locale()
    {
        if (m_utf8 == nullptr)
            return;
        uselocale(m_before);
        freelocale(m_utf8);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_utf8;
    locale_t m_before = nullptr;
};
