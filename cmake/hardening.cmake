# The hardening a distribution builds its programs with (what dpkg-buildflags
# gives, and bindnow and PIE besides), for every build but the sanitizer and
# fuzz builds, whose runtimes do their own checking.
option(VELMAK_HARDEN "Build with fortify, stack protector, PIE, relro and bindnow" ON)
if(VELMAK_HARDEN AND NOT VELMAK_SANITIZE AND NOT VELMAK_FUZZ)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  # Fortify needs the optimiser; a Debug build has none.
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
