# Part of `cmake --install --strip`, which the package uses: the programs
# installed under names of their own are stripped as those installed as
# targets are. Given velmak_strip (the strip tool) and velmak_stripped (paths
# under the prefix).
if(CMAKE_INSTALL_DO_STRIP)
  foreach(program IN LISTS velmak_stripped)
    execute_process(COMMAND "${velmak_strip}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${program}")
    endif()
  endforeach()
endif()
