# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes MainIcon.cpp: the PNGs of the icon IDR_MAINFRAME as the byte arrays that
# MainIcon.h declares, so that the program carries its icon without files beside it.
#   cmake -DICON_DIR=<folder of sagomario-N.png> -DOUTPUT=<MainIcon.cpp> -P EmbedIcons.cmake
set(text "// Made at build time by ui/res/EmbedIcons.cmake from ui/res/icons/.\n\n#include \"MainIcon.h\"\n")
foreach(size 48 32 16)
  file(READ ${ICON_DIR}/sagomario-${size}.png hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 row)
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
  string(APPEND text "\nconst unsigned char kMainIcon${size}[] = {\n    ${bytes}\n};\n"
    "const std::size_t kMainIcon${size}Size = sizeof(kMainIcon${size});\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
# Unchanged bytes keep their time stamp, and nothing is compiled again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
