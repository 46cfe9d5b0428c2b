# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# add_project_test(<prefix> <name> SOURCES <files...> [LIBS <targets...>] [ENVIRONMENT <VAR=value...>]
#                  [LABELS <labels...>] [COST <seconds>])
# Builds one GoogleTest program and registers each of its tests with CTest as "<prefix>.<Suite>.<Test>".
# COST, about the seconds its slowest test takes under the sanitizers, makes a parallel ctest
# start the program's tests before the others, so that a run never ends waiting on one long test
# begun last: ctest starts the tests of a new build in the order they were added, unless told.
if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# GoogleTest's headers take a second or more of each test file's compile, often more than its
# tests: they are precompiled once, in a program of their own, for every test program. Those on
# Qt compile with Qt's flags (position-independent code, its macros), so a second one serves
# them, with the Qt headers the window tests include. Only with clang (the sanitizer builds):
# after precompiled headers GCC 12's optimiser sees strings copied out of bounds that are not.
# CMAKE_DISABLE_PRECOMPILE_HEADERS turns it off, as the file-by-file build does to show a missing
# include.
function(add_test_headers carrier)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${carrier}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_executable(${carrier} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${carrier} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_precompile_headers(${carrier} PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${ARG_HEADERS})
    if(ENABLE_SANITIZERS)
        target_compile_options(${carrier} PRIVATE -fno-sanitize=undefined)
    endif()
endfunction()
set(PRECOMPILE_TEST_HEADERS OFF)
if(BUILD_TESTING AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(PRECOMPILE_TEST_HEADERS ON)
    add_test_headers(test_headers)
    find_package(Qt6 QUIET COMPONENTS Widgets)
    if(Qt6Widgets_FOUND)
        add_test_headers(qt_test_headers
            HEADERS <QApplication> <QMainWindow> <QDialog> <QMenuBar> <QAction> <QTimer>
            LIBS Qt6::Widgets)
    endif()
endif()

function(add_project_test prefix name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(ARG "" "COST" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    set(target ${prefix}_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(PRECOMPILE_TEST_HEADERS AND "Qt6::Widgets" IN_LIST ARG_LIBS)
        target_precompile_headers(${target} REUSE_FROM qt_test_headers)
    elseif(PRECOMPILE_TEST_HEADERS)
        target_precompile_headers(${target} REUSE_FROM test_headers)
    endif()
    if(ENABLE_SANITIZERS)
        # UBSan checks the programs' code, which the tests link; in the tests' own code its checks
        # nearly double the compile time and guard nothing a user runs. ASan stays on there.
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
    # An empty value would vanish from the list and shift the names after it onto the values.
    set(properties TIMEOUT 120)
    if(ARG_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    if(ARG_COST)
        list(APPEND properties COST ${ARG_COST})
    endif()
    gtest_discover_tests(${target}
        TEST_PREFIX "${prefix}."
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
endfunction()
