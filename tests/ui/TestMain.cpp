// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Sagomario.h"
#include "Sagomario_rc.h"

#include "GuiTests.h"

// The application object, as the program defines it beside its entry point.
CSagomarioApp theApp;

int main(int argc, char** argv)
{
    RegisterSagomarioResources();
    return RunGuiTests(argc, argv);
}
