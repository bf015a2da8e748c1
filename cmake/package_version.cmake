# Read by cpack as it makes the package: the version of what was built.
file(STRINGS ${CPACK_HOLVENTA_VERSION_FILE} CPACK_PACKAGE_VERSION LIMIT_COUNT 1)
set(CPACK_DEBIAN_PACKAGE_VERSION ${CPACK_PACKAGE_VERSION})
