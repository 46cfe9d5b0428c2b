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
         COMMAND ${MANDOC} -Tlint -W warning ${PROJECT_SOURCE_DIR}/man/klavirun.6
                 ${PROJECT_SOURCE_DIR}/man/VOCARINP.6)
add_test(NAME packaging.metainfo
         COMMAND ${APPSTREAMCLI} validate --no-net
                 ${PROJECT_SOURCE_DIR}/typing/app/resources/io.github.selfstudy.klavirun.metainfo.xml
                 ${PROJECT_SOURCE_DIR}/tutor/app/io.github.selfstudy.vocarinp.metainfo.xml)
add_test(NAME packaging.desktop_entry
         COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_BINARY_DIR}/typing/app/klavirun.desktop)
set_tests_properties(packaging.manual_pages packaging.metainfo packaging.desktop_entry
                     PROPERTIES LABELS packaging)
