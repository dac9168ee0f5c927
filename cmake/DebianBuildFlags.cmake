# The compiler and linker flags of a Debian package, from dpkg-buildflags with
# every hardening feature: -fstack-protector-strong, -D_FORTIFY_SOURCE=2,
# -Wformat -Werror=format-security, -Wl,-z,relro,-z,now, and PIE.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE qm_deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_C_FLAGS " ${qm_deb_CPPFLAGS} ${qm_deb_CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${qm_deb_CPPFLAGS} ${qm_deb_CXXFLAGS}")
foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${qm_deb_LDFLAGS}")
endforeach()
# Debian's compiler makes position-independent executables by default; say so
# anyway, so that the package does not depend on that default.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
