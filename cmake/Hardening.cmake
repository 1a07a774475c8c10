# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Release builds are hardened as Debian builds its own packages: the flags that
# dpkg-buildflags gives with every hardening feature on (fortified functions, stack
# protector, PIE, read-only relocations bound at start-up). Builds with sanitizers and
# debug builds keep their own flags: fortified functions need the optimiser.
if(SAGOMARIO_SANITIZE OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found: the release build is not hardened")
  return()
endif()

function(sagomario_build_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

sagomario_build_flags(CPPFLAGS cppflags)
sagomario_build_flags(CXXFLAGS cxxflags)
sagomario_build_flags(LDFLAGS ldflags)
# The optimisation level and debug information stay the build type's.
list(FILTER cxxflags EXCLUDE REGEX "^-(O.*|g)$")
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
