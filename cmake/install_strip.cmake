# Part of `cmake --install --strip`, which the package uses: every program,
# those installed under names of their own too, is stripped of its symbols and
# of the sections nothing reads at run time (.comment, .note), as Debian's
# own packages are. Given velmak_strip (the strip tool) and velmak_stripped
# (paths under the prefix).
if(CMAKE_INSTALL_DO_STRIP)
  foreach(program IN LISTS velmak_stripped)
    execute_process(COMMAND "${velmak_strip}" --remove-section=.comment --remove-section=.note
      "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${program}")
    endif()
  endforeach()
endif()
