# What `cmake --install` lays out: the commands a user types, the files of the
# scheduler directory as the template the velmak launcher copies for each user,
# the man pages, KIVO's user unit and the documents.
set(velmak_template_dir ${CMAKE_INSTALL_LIBEXECDIR}/velmak)

install(PROGRAMS $<TARGET_FILE:velmak-launcher> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME velmak)
install(TARGETS kivo nowtime RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(PROGRAMS $<TARGET_FILE:velmak> DESTINATION ${velmak_template_dir} RENAME VELMAK.EXE)
install(PROGRAMS $<TARGET_FILE:kivo> DESTINATION ${velmak_template_dir} RENAME KIVO.EXE)
install(PROGRAMS $<TARGET_FILE:command> DESTINATION ${velmak_template_dir} RENAME COMMAND.COM)
install(FILES ${VELMAK_LAYOUT_DIR}/VELMAK.HLP DESTINATION ${velmak_template_dir})
# Every program, skdtext's too: its folder's rule has run before this one.
install(CODE "set(velmak_strip \"${CMAKE_STRIP}\")
set(velmak_stripped ${CMAKE_INSTALL_BINDIR}/velmak ${CMAKE_INSTALL_BINDIR}/kivo ${CMAKE_INSTALL_BINDIR}/nowtime
  ${CMAKE_INSTALL_BINDIR}/skdtext ${velmak_template_dir}/VELMAK.EXE ${velmak_template_dir}/KIVO.EXE
  ${velmak_template_dir}/COMMAND.COM)
include(\"${CMAKE_SOURCE_DIR}/cmake/install_strip.cmake\")")

# The manual pages go out compressed, as man finds them in every distribution.
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-8])
set(packed_pages)
foreach(page IN LISTS man_pages)
  get_filename_component(page_name ${page} NAME)
  string(REGEX REPLACE "^.*\\.([1-8])$" "\\1" page_section ${page_name})
  set(packed ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${page} ${packed}
    DEPENDS ${page} VERBATIM)
  list(APPEND packed_pages ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${page_section})
endforeach()
add_custom_target(velmak_man_pages ALL DEPENDS ${packed_pages})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/bash-completion/velmak ${CMAKE_SOURCE_DIR}/packaging/bash-completion/kivo
  ${CMAKE_SOURCE_DIR}/packaging/bash-completion/skdtext DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The unit names kivo by the prefix the installation is made with, which
# `--prefix` or a packager may set after configuring, so it is written then.
install(CODE "set(velmak_unit_source \"${CMAKE_SOURCE_DIR}/data/systemd/kivo.service.in\")
set(velmak_bindir \"${CMAKE_INSTALL_BINDIR}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/install_unit.cmake\")")

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What a Debian package has in its documents besides: the licence in the
# machine-readable form and the package's change log (packaging.cmake sets
# VELMAK_DEBIAN_PACKAGE for cpack's own installation; it also writes the change
# log, which names the maintainer it sets).
install(CODE "set(velmak_debian_docs \"${CMAKE_SOURCE_DIR}/packaging/debian/copyright;${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz\")
set(velmak_docdir \"${CMAKE_INSTALL_DOCDIR}\")
set(velmak_lintian_overrides \"${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides\")
include(\"${CMAKE_SOURCE_DIR}/cmake/install_debian_docs.cmake\")")
