// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowClasses.h"

#include "commctrl.h"

#include <cstring>
#include <iterator>

namespace
{
const WindowClass kClasses[] = {
    {"Button", MakeButtonClass},
    {"Static", MakeStaticClass},
    {"Edit", MakeEdit},
    {TRACKBAR_CLASS, MakeTrackbar},
};
} // namespace

namespace WindowClasses
{
// Compares names byte for byte, so "Button" is found and "button" is not. The result points into
// the constant table above: it stays valid while the program runs and must not be freed.
const WindowClass* Find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const WindowClass& windowClass : kClasses) {
        if (std::strcmp(windowClass.name, name) == 0)
            return &windowClass;
    }
    return nullptr;
}
} // namespace WindowClasses
