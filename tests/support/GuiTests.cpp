// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GuiTests.h"
#include "LeakSuppressions.h"

#include <QApplication>

#include <gtest/gtest.h>

// Under the leak checker: Qt keeps its platform plugin's screen and a few singletons
// until the process ends. Without the sanitizers nothing calls this.
extern "C" const char* __lsan_default_suppressions()
{
    return kLeakSuppressions;
}

int RunGuiTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests at build time must work without any display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
