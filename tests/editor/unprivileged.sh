#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test program as an unprivileged user: as nobody when started by root, who may
# write in any folder; as it is otherwise.
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env QT_QPA_PLATFORM=offscreen HOME=/tmp "$@"
fi
exec "$@"
