# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Where each program, its data and its documents go under the install prefix. The games
# layout follows the games policy of Debian and others: the game in games/ and its data in
# share/games/klavirun. The tutor is no game and keeps bin/ and share/vocarinp either way.
option(GAMES_LAYOUT "Install klavirun in games/ and its data in share/games/klavirun" OFF)

if(GAMES_LAYOUT)
    set(KLAVIRUN_INSTALL_BINDIR games)
    set(KLAVIRUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/klavirun)
else()
    set(KLAVIRUN_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(KLAVIRUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/klavirun)
endif()
set(KLAVIRUN_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/klavirun)
set(VOCARINP_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
set(VOCARINP_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vocarinp)
set(VOCARINP_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vocarinp)

# install_full_dir(<out> <dir>): the directory under the configured prefix, as documents name it.
function(install_full_dir out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

# data_dir_from_program(<out> <bindir> <datadir>): the path from the program's directory to its
# data. The programs look there first, so an install moved to another prefix still finds it.
function(data_dir_from_program out bindir datadir)
    install_full_dir(full_bindir "${bindir}")
    install_full_dir(full_datadir "${datadir}")
    file(RELATIVE_PATH relative "${full_bindir}" "${full_datadir}")
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()

foreach(program KLAVIRUN VOCARINP)
    install_full_dir(${program}_FULL_DATADIR "${${program}_INSTALL_DATADIR}")
    install_full_dir(${program}_FULL_DOCDIR "${${program}_INSTALL_DOCDIR}")
    data_dir_from_program(${program}_DATA_FROM_PROGRAM "${${program}_INSTALL_BINDIR}"
                          "${${program}_INSTALL_DATADIR}")
endforeach()
