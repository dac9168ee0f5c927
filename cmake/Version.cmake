# The release comes from VERSION at the top of the sources: its version on
# the first line and its date (YYYY-MM-DD) on the second. The package, the
# AppStream release and qm_version.h all take it from there, so a shallow
# clone or a tarball builds the same version as the full history.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../VERSION)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../VERSION qm_release_lines LIMIT_COUNT 2)
list(LENGTH qm_release_lines qm_release_line_count)
if(qm_release_line_count LESS 2)
    message(FATAL_ERROR "VERSION needs two lines: the version and the release date")
endif()
list(GET qm_release_lines 0 QM_VERSION)
list(GET qm_release_lines 1 QM_RELEASE_DATE)
string(STRIP "${QM_VERSION}" QM_VERSION)
string(STRIP "${QM_RELEASE_DATE}" QM_RELEASE_DATE)
if(NOT QM_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "VERSION: \"${QM_VERSION}\" is not a version such as 2.24.100")
endif()
if(NOT QM_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]$")
    message(FATAL_ERROR "VERSION: \"${QM_RELEASE_DATE}\" is not a date such as 2026-12-18")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/qm_version.h.in ${CMAKE_BINARY_DIR}/generated/qm_version.h @ONLY)
