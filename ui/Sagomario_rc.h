// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct DialogTemplate;

/// Makes the program's resource script (its dialog templates, icon, strings and version
/// block) the module's resources; called once by the entry point before the application
/// starts.
void RegisterSagomarioResources();

/// The game's window, for the authors' tools that measure its answer boxes.
const DialogTemplate& MainDialogTemplate();
