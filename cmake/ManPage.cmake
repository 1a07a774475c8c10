# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Manual pages are written in scdoc, a small markup that reads as plain text, and turned
# into compressed roff at build time, as Debian installs them.
include(GNUInstallDirs)
find_program(SCDOC scdoc REQUIRED)

# sagomario_man_page(NAME.SECTION.scd [COMPONENT name]): builds NAME.SECTION.gz beside
# the binaries and installs it in the section's folder of the manual, with the program's
# install component.
function(sagomario_man_page source)
  cmake_parse_arguments(PARSE_ARGV 1 page "" "COMPONENT" "")
  if(page_COMPONENT)
    set(component COMPONENT ${page_COMPONENT})
  endif()
  get_filename_component(page ${source} NAME)
  string(REGEX REPLACE "\\.scd$" "" page ${page})
  string(REGEX MATCH "[0-9]$" section ${page})
  set(input ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "${SCDOC} < '${input}' | gzip -9n > '${output}'"
    DEPENDS ${input}
    COMMENT "Manual page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} ${component})
endfunction()
