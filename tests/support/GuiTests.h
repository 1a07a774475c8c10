#pragma once

/// Runs the tests of real widgets: dialogs, display areas and OpenCV's window need the
/// application object, as in the program. A test program's main registers the
/// resources its tests use and then calls this.
int RunGuiTests(int argc, char** argv);
