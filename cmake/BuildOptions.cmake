# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plain ISO C++ rather than the GNU dialect, for every target.
set(CMAKE_CXX_EXTENSIONS OFF)

# One target carries the language standard, the warnings and Qt's strictness
# switches; every target of the project links it PRIVATE.
add_library(orlavo_build_options INTERFACE)
target_compile_features(orlavo_build_options INTERFACE cxx_std_20)
# The warnings are GCC's and Clang's spelling; another compiler gets none of them.
set(orlavo_warnings
    -Wall -Wextra -pedantic
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wcast-align -Wshadow)
target_compile_options(orlavo_build_options INTERFACE
    "$<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang,AppleClang>:${orlavo_warnings}>")
target_compile_definitions(orlavo_build_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_FOREACH
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
