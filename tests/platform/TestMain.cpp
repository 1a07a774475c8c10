// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestDialog.h"

#include "GuiTests.h"

int main(int argc, char** argv)
{
    RegisterTestDialogs();
    return RunGuiTests(argc, argv);
}
