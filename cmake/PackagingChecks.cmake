# What a distribution installs beside the programs, checked with the validators distributions
# run: the manual pages, the AppStream metainfo and the desktop entry. A check whose tool is not
# installed is left out, and the configure step says once which were, so that a packager's build
# needs none of them; scripts/setup installs them all for the developers and CI.
if(NOT BUILD_TESTING)
    return()
endif()
set(PACKAGING_CHECKS_SKIPPED "")

# Adds the packaging check NAME when TOOL is found: COMMAND is the rest, with TOOL's path first.
function(add_packaging_check name tool)
    string(MAKE_C_IDENTIFIER "${tool}" variable)
    string(TOUPPER "TOOL_${variable}" variable)
    find_program(${variable} ${tool})
    if(NOT ${variable})
        set(PACKAGING_CHECKS_SKIPPED "${PACKAGING_CHECKS_SKIPPED} ${name} (no ${tool})"
            PARENT_SCOPE)
        return()
    endif()
    add_test(NAME packaging.${name} COMMAND ${${variable}} ${ARGN})
    set_tests_properties(packaging.${name} PROPERTIES LABELS packaging)
endfunction()

# -W warning: warnings and errors fail; style notes such as long source lines do not.
add_packaging_check(manual_pages mandoc -Tlint -W warning ${PROJECT_SOURCE_DIR}/man/klavirun.6
                    ${PROJECT_SOURCE_DIR}/man/VOCARINP.6)
add_packaging_check(metainfo appstreamcli validate --no-net
    ${PROJECT_SOURCE_DIR}/typing/app/resources/io.github.selfstudy.klavirun.metainfo.xml
    ${PROJECT_SOURCE_DIR}/tutor/app/io.github.selfstudy.vocarinp.metainfo.xml)
add_packaging_check(desktop_entry desktop-file-validate
                    ${PROJECT_BINARY_DIR}/typing/app/klavirun.desktop)

if(PACKAGING_CHECKS_SKIPPED)
    message(STATUS "Packaging checks left out, their tools missing:${PACKAGING_CHECKS_SKIPPED}")
endif()
