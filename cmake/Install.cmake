# Where a Linux desktop expects the program, and the Debian packages of it:
# quillmoor (the client and the command line) and quillmoor-gateway-simulator
# (the local gateway for demonstrations and tests), each with a -dbgsym package.
include(GNUInstallDirs)

# Debian wants manual pages and the changelog compressed, without a time stamp
# so that the package is reproducible.
function(qm_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
endfunction()

set(qm_packaging_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${qm_packaging_dir})
set(qm_packaging_files)
foreach(page quillmoor quillmoor-cli quillmoor-gatewayd quillmoor-sheet-reader)
    qm_gzip(${CMAKE_SOURCE_DIR}/res/man/${page}.1 ${qm_packaging_dir}/${page}.1.gz)
    list(APPEND qm_packaging_files ${qm_packaging_dir}/${page}.1.gz)
endforeach()
set(QM_CHANGELOG_GZ ${qm_packaging_dir}/changelog.gz)
qm_gzip(${CMAKE_SOURCE_DIR}/res/debian/changelog ${QM_CHANGELOG_GZ})
list(APPEND qm_packaging_files ${QM_CHANGELOG_GZ})
add_custom_target(qm_packaging_files ALL DEPENDS ${qm_packaging_files})

# The AppStream release is the one VERSION names.
set(QM_METAINFO ${qm_packaging_dir}/com.quillmoor.MessagingClient.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/res/desktop/com.quillmoor.MessagingClient.metainfo.xml.in ${QM_METAINFO} @ONLY)

# The sheet reader goes beside the programs that start it.
install(TARGETS quillmoor quillmoor-cli quillmoor-sheet-reader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT client)
install(FILES ${QM_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor/translations COMPONENT client)
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/com.quillmoor.MessagingClient.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT client)
install(FILES ${QM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT client)
foreach(size 16 22 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/res/icons/quillmoor-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME quillmoor.png COMPONENT client)
endforeach()
install(FILES ${qm_packaging_dir}/quillmoor.1.gz ${qm_packaging_dir}/quillmoor-cli.1.gz
    ${qm_packaging_dir}/quillmoor-sheet-reader.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT client)
# Where bash-completion and Debian's zsh look for the completion of a command.
install(FILES ${CMAKE_SOURCE_DIR}/res/completion/quillmoor-cli.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quillmoor-cli COMPONENT client)
install(FILES ${CMAKE_SOURCE_DIR}/res/completion/_quillmoor-cli
    DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT client)

install(TARGETS quillmoor-gatewayd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT simulator)
install(FILES ${qm_packaging_dir}/quillmoor-gatewayd.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT simulator)

# Every package carries the copyright file and the changelog in its own folder.
install(FILES ${CMAKE_SOURCE_DIR}/res/debian/copyright ${QM_CHANGELOG_GZ}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmoor COMPONENT client)
install(FILES ${CMAKE_SOURCE_DIR}/res/debian/copyright ${QM_CHANGELOG_GZ}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmoor-gateway-simulator COMPONENT simulator)

# The first version in which the simulator has its own package: it takes
# /usr/bin/quillmoor-gatewayd over from older quillmoor packages.
set(QM_SIMULATOR_SPLIT_VERSION 2.24.100)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VERSION ${QM_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <support@quillmoor.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.quillmoor.com/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client simulator)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE quillmoor)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Strips the binaries and keeps their debug symbols in <package>-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DbgsymPackages.cmake)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME quillmoor)
set(CPACK_DEBIAN_CLIENT_DESCRIPTION "Desktop client for the Quillmoor messaging gateway
Sends SMS, MMS, WAP and fax messages through the Quillmoor gateway to
contacts of a local address book, follows their delivery status, and imports
contacts from CSV files and spreadsheets. The address book may live in a
network folder that several users share.
.
The package also holds quillmoor-cli, which works on the same address book
and history from the command line and sends messages from scripts.")
# The platform plugin and image formats are loaded at run time, not linked.
# QtKeychain opens libsecret at run time to reach the desktop keyring.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS "qt6-qpa-plugins, libsecret-1-0")
# libproxy follows the desktop's proxy settings and proxy scripts only
# through its plugins. Qt's own dialog buttons and options speak the
# desktop's language with Qt's catalogues.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS
    "libproxy1-plugin-gsettings | libproxy1-plugin-kconfig, libproxy1-plugin-webkit, qt6-translations-l10n")

set(CPACK_DEBIAN_SIMULATOR_PACKAGE_NAME quillmoor-gateway-simulator)
set(CPACK_DEBIAN_SIMULATOR_DESCRIPTION "Local simulator of the Quillmoor messaging gateway
Serves the gateway's locator document and its SOAP service on the loopback
interface, with a demo account, so that the Quillmoor Messaging Client can be
shown and tested without a subscription. Options make any operation answer
with an error code, a SOAP fault, a delay or a malformed body.")
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_REPLACES "quillmoor (<< ${QM_SIMULATOR_SPLIT_VERSION})")
set(CPACK_DEBIAN_SIMULATOR_PACKAGE_BREAKS "quillmoor (<< ${QM_SIMULATOR_SPLIT_VERSION})")
include(CPack)
