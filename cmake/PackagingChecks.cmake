# What a distribution installs beside the programs, checked with the validators distributions
# run: the manual pages, the AppStream metainfo and the desktop entry.
if(NOT BUILD_TESTING)
    return()
endif()
find_program(MANDOC mandoc REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)

# -W warning: warnings and errors fail; style notes such as long source lines do not.
add_test(NAME packaging.manual_pages
         COMMAND ${MANDOC} -Tlint -W warning ${PROJECT_BINARY_DIR}/typing/app/klavirun.6
                 ${PROJECT_BINARY_DIR}/tutor/app/VOCARINP.6)
add_test(NAME packaging.metainfo
         COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                 ${PROJECT_SOURCE_DIR}/typing/app/resources/io.github.selfstudy.klavirun.metainfo.xml
                 ${PROJECT_SOURCE_DIR}/tutor/app/io.github.selfstudy.vocarinp.metainfo.xml)
add_test(NAME packaging.desktop_entry
         COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_BINARY_DIR}/typing/app/klavirun.desktop)
set_tests_properties(packaging.manual_pages packaging.metainfo packaging.desktop_entry
                     PROPERTIES LABELS packaging)

# Licences and copyright of every file, as the REUSE specification asks. Only in a git checkout:
# elsewhere reuse cannot tell the project's files from a build directory inside the tree.
find_program(REUSE reuse)
if(REUSE AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    add_test(NAME packaging.licences COMMAND ${REUSE} --root ${PROJECT_SOURCE_DIR} lint)
    set_tests_properties(packaging.licences PROPERTIES LABELS packaging)
endif()

# The Debian source package as scripts/package makes it, with lintian's every tag. Building the
# binary packages takes too long for a test: scripts/package does that.
find_program(LINTIAN lintian)
find_program(DPKG_SOURCE dpkg-source)
if(LINTIAN AND DPKG_SOURCE)
    add_test(NAME packaging.debian_source
             COMMAND ${CMAKE_COMMAND} -E env PACKAGE_DIR=${PROJECT_BINARY_DIR}/debian-source
                     ${PROJECT_SOURCE_DIR}/scripts/package --source-only)
    set_tests_properties(packaging.debian_source PROPERTIES LABELS packaging)
endif()

# The hardening of the programs as built. Fortification needs optimisation, so a build without
# it checks the rest; sanitizer builds are not what anyone installs. Control-flow protection is
# not asked: it takes every object linked in, and Debian 12's start files are built without.
find_program(HARDENING_CHECK hardening-check)
if(HARDENING_CHECK AND ENABLE_HARDENING AND NOT ENABLE_SANITIZERS)
    set(fortify_option --nofortify)
    if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" OR
       PROJECT_CPPFLAGS MATCHES "_FORTIFY_SOURCE")
        set(fortify_option)
    endif()
    add_test(NAME packaging.hardening
             COMMAND ${HARDENING_CHECK} --nocfprotection ${fortify_option} $<TARGET_FILE:klavirun>
                     $<TARGET_FILE:VOCARINP>)
    set_tests_properties(packaging.hardening PROPERTIES LABELS packaging)
endif()

# An install under a prefix the build was not configured for: both programs find their files.
find_program(STRACE strace)
find_program(TMUX tmux)
if(STRACE AND TMUX)
    add_test(NAME packaging.install_anywhere
             COMMAND ${PROJECT_SOURCE_DIR}/packaging/check-install ${PROJECT_BINARY_DIR}
                     ${PROJECT_BINARY_DIR}/install-anywhere)
    set_tests_properties(packaging.install_anywhere PROPERTIES LABELS packaging
                         SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
