# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# add_project_test(<prefix> <name> SOURCES <files...> [LIBS <targets...>] [ENVIRONMENT <VAR=value...>]
#                  [LABELS <labels...>])
# Builds one GoogleTest program and registers each of its tests with CTest as "<prefix>.<Suite>.<Test>".
if(BUILD_TESTING)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

function(add_project_test prefix name)
    if(NOT BUILD_TESTING)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
    set(target ${prefix}_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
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
    gtest_discover_tests(${target}
        TEST_PREFIX "${prefix}."
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ${properties})
endfunction()
