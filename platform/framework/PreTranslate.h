// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The message pump's first look at a key: before the dialog manager or the control with
// the focus takes it, the windows from that control up to its top-level window are
// offered it, each through its object's PreTranslateMessage.
namespace PreTranslate
{
/// Installs the look once for the running application; later calls do nothing.
void Install();
} // namespace PreTranslate
