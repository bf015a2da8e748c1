# The Debian package: `cmake --preset package && cmake --build --preset package --target package` makes
# holventa_<version>_amd64.deb. It holds the programs and sitesetup in /usr/lib/holventa, the command `holventa` that
# starts the menu of a site, and the menu's launcher.

include(GNUInstallDirs)
set(HOLVENTA_PROGRAM_DESTINATION ${CMAKE_INSTALL_LIBDIR}/holventa)

install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/holventa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/package/holventa.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holventa)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "HOLVENTA developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programs that run a house builder's office, in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "Keyboard-driven desktop programs that share one Firebird database, on one PC or on a server: customers and
funding plans, estimates, orders, schedules, photo ledgers and inspections. sitesetup creates a site.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries that the programs link are found by dpkg-shlibdeps; the first part of packages.txt names what they load
# at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
file(STRINGS ${PROJECT_SOURCE_DIR}/packages.txt package_lines)
set(run_time_packages "")
set(running -1)
foreach(line IN LISTS package_lines)
    if(line MATCHES "^# == ")
        string(FIND "${line}" "# == Running" running)
    elseif(running EQUAL 0 AND line MATCHES "^[a-z0-9]")
        list(APPEND run_time_packages ${line})
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packages.txt)
list(JOIN run_time_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
