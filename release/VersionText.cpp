// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionText.h"

// REUSE-IgnoreStart: the copyright that --version prints is the project's, not a
// statement of this file.
std::string VersionText(std::string_view program)
{
    return std::string(program) + " " SAGOMARIO_VERSION "\n"
                                  "Copyright " SAGOMARIO_COPYRIGHT "\n"
                                  "Licenza " SAGOMARIO_LICENSE
                                  " <https://spdx.org/licenses/" SAGOMARIO_LICENSE ".html>\n"
                                  "Questo è software libero: lo si può cambiare e ridistribuire.\n"
                                  "Non c'è ALCUNA GARANZIA, nei limiti permessi dalla legge.\n";
}
// REUSE-IgnoreEnd
