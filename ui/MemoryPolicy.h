#pragma once

/// The program's memory policy, set once at start-up before any other thread runs.
void SetMemoryPolicy();
