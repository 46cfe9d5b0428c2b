# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# add_project_warnings(<directory>)
# Gives every compiled target defined in <directory> and below the project's warnings, and
# makes them errors when WARNINGS_AS_ERRORS is ON. Set per target, never globally, so that
# the libraries and tools we only use are compiled as their owners meant. -Wshadow and
# -Wconversion with -Wsign-conversion hold across the whole tree, Qt code and tests included:
# an index, a size or a name that changes meaning silently is a fault waiting in any layer.
function(add_project_warnings directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                   -Wsign-conversion $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        add_project_warnings(${subdirectory})
    endforeach()
endfunction()
