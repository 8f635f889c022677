# The Debian package, built by `cpack -G DEB` from the install rules.
#
# CPack rather than a debian/ folder: the package is made from the same install
# rules as `cmake --install`, so the two layouts cannot drift apart, and it needs
# no debhelper tool chain. The package is for local installs and tests of this
# tree, not an upload to the archive, which would want a debian/ folder.
#
# Dependencies come from dpkg-shlibdeps (dpkg-dev) over the programs packaged,
# so the versions stated (libc6, libncursesw6, libtinfo6, libstdc++6,
# libgcc-s1) are those the build really links against; without dpkg-shlibdeps
# CPack states none, which the package test reports.

set(VELMAK_PACKAGE_MAINTAINER "velmak authors <velmak@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME velmak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the velmak authors")
set(CPACK_PACKAGE_CONTACT ${VELMAK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time-of-day job scheduler with a full-screen text interface")
# A Debian package lives under /usr whatever prefix the tree was configured
# with; CPack installs with this prefix (under a DESTDIR), so the paths the
# install rules write into files (the user unit's ExecStart) are those of the
# package.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME velmak)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELMAK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary above it as the first line of the Description field.
set(CPACK_PACKAGE_DESCRIPTION
    "velmak keeps schedules of up to ten lines, each naming a program or batch
file with its start time, start date and repeat (every day, every weekday,
every 1 to 31 days, once, or straight after the line above). The resident
program kivo waits for the start, runs the job and hands the next line over;
every hand-over is recorded in a run log. Schedules are edited, started and
watched in an 80x25 full-screen text interface in the manner of an MS-DOS
scheduler of the late 1980s, on a small emulated PC of drives on host
directories.
.
The package holds velmak, kivo (also as a systemd user service), nowtime,
which stamps the date and time for batch jobs, skdtext, which shows schedules
and the run log as text and writes schedules from text, and their manual
pages.")

# The package's change log, signed by its maintainer.
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${CMAKE_BINARY_DIR}/debian/changelog.Debian
    ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian VERBATIM)
add_custom_target(velmak_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)

# cpack's own installation adds what only a Debian package holds.
set(CPACK_CUSTOM_INSTALL_VARIABLES VELMAK_DEBIAN_PACKAGE=TRUE)

include(CPack)
