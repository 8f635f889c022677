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
install(CODE "set(velmak_strip \"${CMAKE_STRIP}\")
set(velmak_stripped ${CMAKE_INSTALL_BINDIR}/velmak ${velmak_template_dir}/VELMAK.EXE ${velmak_template_dir}/KIVO.EXE
  ${velmak_template_dir}/COMMAND.COM)
include(\"${CMAKE_SOURCE_DIR}/cmake/install_strip.cmake\")")

file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
if(man_pages)
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The unit names kivo by the prefix the installation is made with, which
# `--prefix` or a packager may set after configuring, so it is written then.
install(CODE "set(velmak_unit_source \"${CMAKE_SOURCE_DIR}/data/systemd/kivo.service.in\")
set(velmak_bindir \"${CMAKE_INSTALL_BINDIR}\")
include(\"${CMAKE_SOURCE_DIR}/cmake/install_unit.cmake\")")

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
