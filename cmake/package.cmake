# The Debian package: `cmake --preset package && cmake --build --preset package --target package` makes
# holventa_<version>_amd64.deb. It holds the programs and sitesetup in /usr/lib/holventa; the commands `holventa`,
# which starts the menu of a site, and `holventa-sitesetup`, which makes one, with their manual pages; the menu's
# launcher; and the documentation of an office in /usr/share/doc/holventa.

include(GNUInstallDirs)
set(HOLVENTA_PROGRAM_DESTINATION ${CMAKE_INSTALL_LIBDIR}/holventa)
set(package_files ${PROJECT_SOURCE_DIR}/cmake/package)
set(package_build ${PROJECT_BINARY_DIR}/package_files)
set(documents ${CMAKE_INSTALL_DATADIR}/doc/holventa)
set(HOLVENTA_MAINTAINER "HOLVENTA developers <maintainers@holventa.example>"
    CACHE STRING "The package's maintainer, with an address")

install(FILES ${package_files}/holventa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${package_files}/holventa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# sitesetup finds the programs beside itself, so the command on the PATH is a link to it.
file(MAKE_DIRECTORY ${package_build})
file(CREATE_LINK ../lib/holventa/sitesetup ${package_build}/holventa-sitesetup SYMBOLIC)
install(FILES ${package_build}/holventa-sitesetup TYPE BIN)

# The manual pages are checked as lintian checks them, and compressed as Debian keeps them. Those in Japanese go where
# man finds them in a Japanese locale; the others read in full without one.
foreach(page holventa.1 holventa-sitesetup.8 ja/holventa.1 ja/holventa-sitesetup.8)
    string(REGEX MATCH "[0-9]$" section ${page})
    string(REGEX MATCH "^ja/" language ${page})
    set(japanese OFF)
    if(language)
        set(japanese ON)
    endif()
    string(REPLACE "/" "_" compressed ${page})
    add_custom_command(OUTPUT ${package_build}/${compressed}.gz
        COMMAND ${CMAKE_COMMAND} -DPAGE=${package_files}/${page} -DOUTPUT=${package_build}/${compressed}.gz
                -DJAPANESE=${japanese} -P ${PROJECT_SOURCE_DIR}/cmake/manual_page.cmake
        DEPENDS ${package_files}/${page} ${PROJECT_SOURCE_DIR}/cmake/manual_page.cmake
        COMMENT "Checking the manual page ${page}" VERBATIM)
    list(APPEND manual_pages ${package_build}/${compressed}.gz)
    get_filename_component(name ${page} NAME)
    install(FILES ${package_build}/${compressed}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man${section}
            RENAME ${name}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})

# The changelog comes from the history, and changes with the version.
add_custom_target(changelog ALL
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/changelog.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/version.txt
            ${HOLVENTA_MAINTAINER} ${package_build}/changelog.gz
    BYPRODUCTS ${package_build}/changelog.gz
    VERBATIM)
add_dependencies(changelog version)
install(FILES ${package_files}/copyright ${package_build}/changelog.gz ${PROJECT_SOURCE_DIR}/src/common/store/schema.sql
        DESTINATION ${documents})
install(FILES ${PROJECT_SOURCE_DIR}/docs/pictures/funding.png ${PROJECT_SOURCE_DIR}/docs/pictures/ordering.png
        DESTINATION ${documents}/pictures)

# The documents of an office, with their links made to lead to what the package installs beside them, or to say where
# the source has the rest.
set(installed_documents README.md=README.md docs/office.md=office.md docs/architecture.md=architecture.md
    src/common/store/schema.sql=schema.sql docs/pictures/funding.png=pictures/funding.png
    docs/pictures/ordering.png=pictures/ordering.png)
foreach(document README.md docs/office.md docs/architecture.md)
    get_filename_component(name ${document} NAME)
    add_custom_command(OUTPUT ${package_build}/documents/${name}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${document}
                -DOUTPUT=${package_build}/documents/${name} -DROOT=${PROJECT_SOURCE_DIR}
                "-DINSTALLED=${installed_documents}" -P ${PROJECT_SOURCE_DIR}/cmake/installed_document.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${document} ${PROJECT_SOURCE_DIR}/cmake/installed_document.cmake VERBATIM)
    list(APPEND documents_as_installed ${package_build}/documents/${name})
endforeach()
add_custom_target(installed_documents ALL DEPENDS ${documents_as_installed})
install(FILES ${documents_as_installed} DESTINATION ${documents})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holventa)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${HOLVENTA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HOLVENTA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programs that run a house builder's office, in Japanese")
set(CPACK_PACKAGE_DESCRIPTION
    "Keyboard-driven desktop programs that share one Firebird database, on one PC
or on a server: customers and funding plans, estimates, orders, schedules,
photo ledgers and inspections. holventa-sitesetup creates a site, and holventa
starts its menu.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_sections.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The version of the build is known only once it is built: cpack reads it then.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_version.cmake)
set(CPACK_HOLVENTA_VERSION_FILE ${PROJECT_BINARY_DIR}/version.txt)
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
# Japanese is typed through an input method with a part for Qt 6 programs; a server needs Firebird's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-mozc, fcitx5-frontend-qt6")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
include(CPack)
