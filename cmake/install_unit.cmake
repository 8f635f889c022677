# Part of `cmake --install`: writes KIVO's user unit with the installation's
# own prefix, under DESTDIR when one is given.
if(IS_ABSOLUTE "${velmak_bindir}")
  set(CMAKE_INSTALL_FULL_BINDIR "${velmak_bindir}")
else()
  set(CMAKE_INSTALL_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${velmak_bindir}")
endif()
set(velmak_unit "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/user/kivo.service")
message(STATUS "Installing: ${velmak_unit}")
configure_file("${velmak_unit_source}" "${velmak_unit}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/lib/systemd/user/kivo.service")
