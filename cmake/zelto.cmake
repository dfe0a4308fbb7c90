# Project-wide options and the helpers every folder uses to declare libraries and tests.

# One INTERFACE target carries the language level, warnings and the Qt string defines.
add_library(zelto_options INTERFACE)
target_compile_features(zelto_options INTERFACE cxx_std_20)
target_compile_options(zelto_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(ZELTO_WERROR)
    target_compile_options(zelto_options INTERFACE -Werror)
endif()
target_compile_definitions(zelto_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
target_include_directories(zelto_options INTERFACE ${PROJECT_SOURCE_DIR})

set(ZELTO_PCH_HEADERS <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
    <QtCore/QVariant> <QtCore/QDate> <QtCore/QObject> <vector> <string> <memory> <functional>)

# zelto_add_library(name [WIDGETS] SOURCES ... LIBS ...)
# A static library of one folder half. Libraries marked WIDGETS are skipped in a headless build.
function(zelto_add_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_WIDGETS AND ZELTO_HEADLESS)
        return()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC zelto_options ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ZELTO_PCH_HEADERS})
endfunction()

# zelto_add_test(name [WIDGETS] SOURCES ... LIBS ...)
# A GoogleTest executable. Its main (platform/testing/test_main.cpp) sets Qt's offscreen platform,
# Berlin time, a neutral locale and a fresh ZELTO_HOME per test.
function(zelto_add_test name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_WIDGETS AND ZELTO_HEADLESS)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PRIVATE zelto_test_main_widgets)
    else()
        target_link_libraries(${name} PRIVATE zelto_test_main)
    endif()
    target_link_libraries(${name} PRIVATE zelto_options ${ARG_LIBS} GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
