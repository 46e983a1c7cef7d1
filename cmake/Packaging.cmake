# The Debian package, built by CPack from what `cmake --install` installs (scripts/package.sh
# builds it from a clean Release tree): orvel_<version>_<arch>.deb.

set(ORVEL_PACKAGE_MAINTAINER "Orvel developers <orvel@example.org>"
    CACHE STRING "The package's Maintainer field: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvel)
set(CPACK_PACKAGE_VENDOR "Orvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration assistant for a multirotor flight controller")
# The long description as dpkg shows it: lines of at most 80 characters, paragraphs apart.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Orvel connects to a multirotor flight controller over its USB serial port,\n"
  "talks MAVLink 1.0 to it and mirrors what it reports: the transmitter's sticks,\n"
  "the return-home altitude, the barometric pressure and the firmware version.\n"
  "It walks the user through the stick, accelerometer and compass calibrations\n"
  "and a pre-arm self-test, and writes the return-home altitude. Every setting\n"
  "lives in the controller; nothing is stored on the computer.\n"
  "\n"
  "The package also holds orvel-params, which backs up, restores and compares\n"
  "all of a controller's parameters from the command line; orvel-sim, a\n"
  "simulated flight controller on a pseudo-terminal; orvel-demo, Orvel connected\n"
  "to that simulator; and a udev rule that gives the user at the seat access to\n"
  "the controller's port.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from dpkg-shlibdeps; the window's Chinese texts need a font that
# has them, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/dist/debian/postinst ${PROJECT_SOURCE_DIR}/dist/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
