# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What a distribution installs beside the programs, checked with the validators distributions
# run: the manual pages, the AppStream metainfo, the desktop entry, the licences, the Debian
# source package, the hardening and an install under another prefix. A check whose tool is not
# installed is left out, and the configure step says once which were, so that a packager's build
# needs none of them; scripts/setup installs them all for the developers and CI.
if(NOT BUILD_TESTING)
    return()
endif()
set(PACKAGING_CHECKS_SKIPPED "")

# Adds the packaging check NAME when every tool of TOOLS (a list) is found: COMMAND is the rest,
# in which @tool@ stands for the path of the first tool.
function(add_packaging_check name tools)
    set(missing "")
    foreach(tool IN LISTS tools)
        string(MAKE_C_IDENTIFIER "TOOL_${tool}" variable)
        string(TOUPPER "${variable}" variable)
        find_program(${variable} ${tool})
        if(NOT ${variable})
            list(APPEND missing ${tool})
        endif()
        if(NOT first_tool)
            set(first_tool ${${variable}})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing ", " missing)
        set(PACKAGING_CHECKS_SKIPPED "${PACKAGING_CHECKS_SKIPPED} ${name} (no ${missing})"
            PARENT_SCOPE)
        return()
    endif()
    list(TRANSFORM ARGN REPLACE "^@tool@$" "${first_tool}")
    add_test(NAME packaging.${name} COMMAND ${ARGN})
    set_tests_properties(packaging.${name} PROPERTIES LABELS packaging)
endfunction()

# -W style: every note fails, style notes such as long source lines too.
add_packaging_check(manual_pages mandoc @tool@ -Tlint -W style
    ${PROJECT_BINARY_DIR}/typing/app/klavirun.6 ${PROJECT_BINARY_DIR}/tutor/app/VOCARINP.1)
add_packaging_check(metainfo appstreamcli @tool@ validate --no-net --pedantic
    ${PROJECT_SOURCE_DIR}/typing/app/resources/io.github.selfstudy.klavirun.metainfo.xml
    ${PROJECT_SOURCE_DIR}/tutor/app/io.github.selfstudy.vocarinp.metainfo.xml)
# The version of CMakeLists.txt is the newest release of each metainfo file and the changelog's.
add_packaging_check(version sed ${PROJECT_SOURCE_DIR}/packaging/check-version ${PROJECT_SOURCE_DIR})
add_packaging_check(desktop_entry desktop-file-validate @tool@
    ${PROJECT_BINARY_DIR}/typing/app/klavirun.desktop)

# Every file names its licence and copyright holder, in a header or in .reuse/dep5; `reuse lint`
# checks it. Only in a git checkout: elsewhere reuse cannot tell the project's files from a
# build directory inside the tree.
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    add_packaging_check(licences reuse @tool@ --root ${PROJECT_SOURCE_DIR} lint)
endif()

# The Debian source package as scripts/package makes it from the tree packed as a release, with
# lintian's every tag. Building the binary packages takes too long for a test: scripts/package
# does that. Only in a git checkout, which the packing of an unreleased tree needs.
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    add_packaging_check(debian_source "lintian;dpkg-source"
        ${CMAKE_COMMAND} -E env PACKAGE_DIR=${PROJECT_BINARY_DIR}/source-package
        ${PROJECT_SOURCE_DIR}/scripts/package --source-only)
endif()

# The hardening of the programs as built. Fortification needs optimisation, so a build without
# it checks the rest; sanitizer builds are not what anyone installs. Control-flow protection is
# not asked: it takes every object linked in, and Debian 12's start files are built without.
if(ENABLE_HARDENING AND NOT ENABLE_SANITIZERS)
    set(fortify_option --nofortify)
    if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" OR
       PROJECT_CPPFLAGS MATCHES "_FORTIFY_SOURCE")
        set(fortify_option)
    endif()
    add_packaging_check(hardening hardening-check @tool@ --nocfprotection ${fortify_option}
                        $<TARGET_FILE:klavirun> $<TARGET_FILE:VOCARINP>)
endif()

# An install under a prefix the build was not configured for: both programs find their files.
add_packaging_check(install_anywhere "strace;tmux"
    ${PROJECT_SOURCE_DIR}/packaging/check-install ${PROJECT_BINARY_DIR}
    ${PROJECT_BINARY_DIR}/install-anywhere)
if(TEST packaging.install_anywhere)
    set_tests_properties(packaging.install_anywhere PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

if(PACKAGING_CHECKS_SKIPPED)
    message(STATUS "Packaging checks left out, their tools missing:${PACKAGING_CHECKS_SKIPPED}")
endif()
