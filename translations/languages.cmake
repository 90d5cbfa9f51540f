# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The languages the program's texts are translated into, each with its file
# translations/orlavo-counter_<language>.ts. A new language is added to this
# list and gets its file from the target update_translations.
set(ORLAVO_LANGUAGES
    ar be bg bn ca ca@valencia cs da de el es et eu fa fi fr gl he hi hr hu id it ja ka kk ko lt lv mr ms nb nl nn
    pl pt_BR pt_PT ro ru sk sl sq sr sr@latin sv ta th tr uk vi zh_CN zh_TW)

set(ORLAVO_TS_FILES)
foreach(language IN LISTS ORLAVO_LANGUAGES)
    list(APPEND ORLAVO_TS_FILES ${CMAKE_CURRENT_LIST_DIR}/orlavo-counter_${language}.ts)
endforeach()

# A .ts file that is not in the list would never be built, and one put there
# after the build was configured not even noticed: the folder is watched, and
# a file the list misses stops the build with its name.
file(GLOB orlavo_present_ts_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.ts)
foreach(ts_file IN LISTS orlavo_present_ts_files)
    if(NOT ts_file IN_LIST ORLAVO_TS_FILES)
        cmake_path(GET ts_file FILENAME name)
        message(FATAL_ERROR "translations/${name} is not built: add its language to ORLAVO_LANGUAGES "
                            "in translations/languages.cmake")
    endif()
endforeach()

# The sources whose texts the translations carry.
file(GLOB_RECURSE ORLAVO_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/window/*.cpp ${PROJECT_SOURCE_DIR}/window/*.h
     ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
     ${PROJECT_SOURCE_DIR}/translations/*.cpp ${PROJECT_SOURCE_DIR}/translations/*.h
     ${PROJECT_SOURCE_DIR}/startup/*.cpp ${PROJECT_SOURCE_DIR}/startup/*.h
     ${PROJECT_SOURCE_DIR}/resources/*.cpp)
