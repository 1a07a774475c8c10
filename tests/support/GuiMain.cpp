// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GuiTests.h"

// For the tests that open no dialog of a resource script.
int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv);
}
