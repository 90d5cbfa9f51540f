# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's version and app id, written once here and configured into the
# code, the desktop entry and the metainfo.

# Users see the version as 9999.9999.9999: the third of the four numbers is left out.
set(ORLAVO_DISPLAY_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_TWEAK}")
set(ORLAVO_RELEASE_DATE 2026-12-22)
set(ORLAVO_APP_ID example.pellmoor.OrlavoCounter)

# debian/changelog carries the package's version in a form no tool configures;
# debian/rules passes it here so that the two cannot drift apart.
if(DEFINED ORLAVO_PACKAGE_VERSION AND NOT ORLAVO_PACKAGE_VERSION STREQUAL ORLAVO_DISPLAY_VERSION)
    message(FATAL_ERROR "debian/changelog says version ${ORLAVO_PACKAGE_VERSION}, "
                        "CMakeLists.txt says ${ORLAVO_DISPLAY_VERSION}")
endif()
