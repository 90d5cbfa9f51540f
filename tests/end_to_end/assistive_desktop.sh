# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The start of a test that reads the window as assistive technology does:
# the calling script runs again on a session bus of its own, then gets a
# desktop and user folders nobody else uses. Sourced first thing, with the
# script's own arguments, PROGRAM and SCREENSHOT_FOLDER first.
#
# Sets  PROGRAM, SCREENSHOTS, here (the folder of the test scripts), and
#       what desktop.sh sets
set -euo pipefail
here=$(dirname "$0")
source "$here/desktop.sh"
on_a_session_bus_of_its_own "$@"
PROGRAM=$1
SCREENSHOTS=$2
start_desktop
use_private_user_folders
