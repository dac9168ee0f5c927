# Where a Linux desktop expects the program, and the Debian package of it.
include(GNUInstallDirs)

install(TARGETS quillmoor quillmoor-cli quillmoor-gatewayd quillmoor-sheet-reader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/com.quillmoor.MessagingClient.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/com.quillmoor.MessagingClient.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/res/icons/quillmoor-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME quillmoor.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/res/man/quillmoor-cli.1 ${CMAKE_SOURCE_DIR}/res/man/quillmoor-gatewayd.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The build number follows the version: 2.24.<number of commits>, or what
# QM_BUILD_NUMBER says.
if(NOT DEFINED QM_BUILD_NUMBER)
    execute_process(COMMAND git rev-list --count HEAD
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE QM_BUILD_NUMBER OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT QM_BUILD_NUMBER)
        set(QM_BUILD_NUMBER 0)
    endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}.${QM_BUILD_NUMBER})
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <support@quillmoor.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the Quillmoor messaging gateway")
set(CPACK_PACKAGE_DESCRIPTION "Sends SMS, MMS, WAP and fax messages through the Quillmoor gateway to contacts of a \
local address book, follows their delivery status, and imports contacts from CSV files and spreadsheets.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugin and image formats are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
