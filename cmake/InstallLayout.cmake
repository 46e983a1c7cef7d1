# Where `cmake --install` puts things (GNUInstallDirs), and the run-time search path that makes
# the installed programs load the installed libraries.
#
# The three shared libraries are Orvel's own, with no headers or development files installed, so
# they go to a private folder under the library directory (lib/<multiarch>/orvel on Debian with
# the prefix /usr) rather than onto the system's search path. The programs find them through a
# RUNPATH relative to their own location, so the installed tree works under any prefix or
# DESTDIR and never falls back on the build tree's copies.

# The package's documentation folder is named after the package, in lower case.
set(CMAKE_INSTALL_DOCDIR "share/doc/orvel" CACHE PATH "Documentation (DATAROOTDIR/doc/orvel)")
include(GNUInstallDirs)

set(ORVEL_INSTALL_PRIVATE_LIBDIR "${CMAKE_INSTALL_LIBDIR}/orvel")
set(ORVEL_INSTALL_UDEV_RULESDIR "lib/udev/rules.d")

file(RELATIVE_PATH _orvel_bin_to_lib "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/orvel")
# Every installed executable; the libraries that link another of ours set $ORIGIN themselves.
set(CMAKE_INSTALL_RPATH "$ORIGIN/${_orvel_bin_to_lib}")

# orvel_install_library(target): installs one of the shared libraries, without the unversioned
# development link; it finds the others of ours next to itself.
# On Windows a program finds its DLLs in its own folder: they are named after the library
# (Dastrel.dll) and installed beside the programs.
function(orvel_install_library target)
  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    return()
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${ORVEL_INSTALL_PRIVATE_LIBDIR} NAMELINK_SKIP)
endfunction()
