# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS). CPack's
# -dbgsym packages list absolute build paths in their md5sums and carry
# neither a copyright file nor a changelog; mend both as debhelper does: the
# package's documentation folder is a link to that of the package it belongs
# to, and the debug files are data, not programs.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(ddeb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT ddeb MATCHES "\\.ddeb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-fixup)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${DPKG_DEB} -R ${ddeb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${DPKG_DEB} -f ${ddeb} Package Depends
        OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "Package: ([^\n]+)" _ "${fields}")
    set(package ${CMAKE_MATCH_1})
    string(REGEX MATCH "Depends: ([^ \n]+)" _ "${fields}")
    set(owner ${CMAKE_MATCH_1})

    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${owner} ${tree}/usr/share/doc/${package} SYMBOLIC)

    file(GLOB_RECURSE debug_files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
    list(SORT debug_files)
    set(md5sums "")
    foreach(relative IN LISTS debug_files)
        if(IS_SYMLINK ${tree}/${relative})
            continue()
        endif()
        file(CHMOD ${tree}/${relative} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        file(MD5 ${tree}/${relative} sum)
        string(APPEND md5sums "${sum}  ${relative}\n")
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

    execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${ddeb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
