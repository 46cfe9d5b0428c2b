# SPDX-FileCopyrightText: The klavirun and VOCARINP authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The hardening distributions build with: fortified library calls in optimised builds, a strong
# stack protector and stack clash protection, full RELRO with immediate binding, and
# position-independent executables.
# On by default; a distribution that passes its own flags can turn it off.
#
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the environment at the first configure, but not
# CPPFLAGS: PROJECT_CPPFLAGS takes them then, so `CPPFLAGS=... cmake -S . -B build` works as
# with a configure script.
option(ENABLE_HARDENING "Build with fortified calls, stack protector, full RELRO and PIE" ON)
set(PROJECT_CPPFLAGS "$ENV{CPPFLAGS}"
    CACHE STRING "Preprocessor flags for every compile (from CPPFLAGS at the first configure)")

separate_arguments(project_cppflags UNIX_COMMAND "${PROJECT_CPPFLAGS}")
add_compile_options(${project_cppflags})

if(NOT ENABLE_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckCXXCompilerFlag)
# That compiles the static libraries with -fPIC, as for a shared library, whose own functions
# another library may replace, so that no call to one is inlined; these go only into programs.
check_cxx_compiler_flag(-fno-semantic-interposition HAVE_NO_SEMANTIC_INTERPOSITION)
if(HAVE_NO_SEMANTIC_INTERPOSITION)
    add_compile_options(-fno-semantic-interposition)
endif()

add_compile_options(-fstack-protector-strong)
# Asked by distributions' checks too, where the compiler has it.
check_cxx_compiler_flag(-fstack-clash-protection HAVE_STACK_CLASH_PROTECTION)
if(HAVE_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Fortification needs optimisation, and it hides the calls from the sanitizers' checks. A level
# given in the flags is the packager's choice and is kept: defining it twice would warn.
string(FIND "${PROJECT_CPPFLAGS} ${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" "_FORTIFY_SOURCE"
       fortify_given)
if(fortify_given EQUAL -1 AND NOT ENABLE_SANITIZERS)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
