# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the project says of itself in one place each: its version is the newest release
# of packaging/releases, its copyright, licence and contact those of the header of .reuse/dep5.
# Read before project(), which takes the version.
set(releases ${CMAKE_CURRENT_LIST_DIR}/../packaging/releases)
set(dep5 ${CMAKE_CURRENT_LIST_DIR}/../.reuse/dep5)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${releases} ${dep5})

file(STRINGS ${releases} newest REGEX "^[0-9][0-9.]* [0-9-]+$" LIMIT_COUNT 1)
if(NOT newest)
  message(FATAL_ERROR "packaging/releases names no release")
endif()
string(REGEX REPLACE " .*" "" SAGOMARIO_RELEASE_VERSION "${newest}")

# The header paragraph comes first, and is the only one whose fields start the file's
# first lines that name them.
foreach(field Copyright:COPYRIGHT License:LICENSE Upstream-Contact:CONTACT)
  string(REPLACE ":" ";" pair ${field})
  list(GET pair 0 name)
  list(GET pair 1 variable)
  file(STRINGS ${dep5} line REGEX "^${name}: " LIMIT_COUNT 1)
  string(REGEX REPLACE "^${name}: " "" SAGOMARIO_PROJECT_${variable} "${line}")
endforeach()
