# Part of cpack's installation for the Debian package: the copyright file
# holds the licence there, so LICENSE gives way to it, and the change log
# joins it, with the package's answer to lintian. A plain `cmake --install`
# keeps LICENSE and adds none of these.
if(VELMAK_DEBIAN_PACKAGE)
  # file(INSTALL) puts DESTDIR in front by itself; file(REMOVE) does not.
  set(velmak_doc_place "${CMAKE_INSTALL_PREFIX}/${velmak_docdir}")
  file(REMOVE "$ENV{DESTDIR}${velmak_doc_place}/LICENSE")
  list(REMOVE_ITEM CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${velmak_docdir}/LICENSE")
  foreach(document IN LISTS velmak_debian_docs)
    file(INSTALL "${document}" DESTINATION "${velmak_doc_place}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
  file(INSTALL "${velmak_lintian_overrides}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lintian/overrides"
    RENAME velmak PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
