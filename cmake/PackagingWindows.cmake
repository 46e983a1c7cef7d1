# The Windows installer and the portable zip, built by CPack from what `cmake --install` installs
# (scripts/package.sh windows builds both from a clean Release cross build):
# orvel-<version>-win64-setup.exe (NSIS) and orvel-<version>-win64.zip.
#
# The installer installs for the whole machine under Program Files\Orvel (it asks for
# elevation), makes a Start-menu folder with Orvel, the demo and the uninstaller, offers a
# desktop shortcut on its last page, registers its uninstaller under Apps (name, version,
# publisher, size, icon), replaces an installed version in place (its uninstaller runs first),
# and installs silently with /S. Debian's makensis builds it; its stubs are told the 64-bit
# Unicode target, since the default 32-bit one does not start on a 64-bit-only Wine.

set(CPACK_GENERATOR "NSIS;ZIP")
# The values below reach the installer's script as they are written here (quotes, backslashes).
set(CPACK_VERBATIM_VARIABLES YES)
set(CPACK_PACKAGE_NAME Orvel)
set(CPACK_PACKAGE_VENDOR "Orvel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration assistant for a multirotor flight controller")
set(CPACK_PACKAGE_FILE_NAME "orvel-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Orvel)
# One key for every version, so that a new version finds and replaces the one installed.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Orvel)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/dist/windows/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# The programs in the Start menu: executable name, then the entry's name.
set(CPACK_PACKAGE_EXECUTABLES Orvel Orvel orvel-demo "Orvel 演示 (无需飞控)")

set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Orvel)
set(CPACK_NSIS_DISPLAY_NAME Orvel)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\Orvel.exe")
set(CPACK_NSIS_MUI_ICON ${ORVEL_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${ORVEL_ICON_FILE})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The 64-bit Unicode stubs, then the last page's check box: a desktop shortcut, if the user wants one (none when silent).
string(CONCAT CPACK_NSIS_DEFINES
  "Target amd64-unicode\n"
  "  !include FileFunc.nsh\n"
  "  !define MUI_FINISHPAGE_SHOWREADME \"\"\n"
  "  !define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED\n"
  "  !define MUI_FINISHPAGE_SHOWREADME_TEXT \"在桌面创建快捷方式\"\n"
  "  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION OrvelDesktopShortcut\n"
  "Function OrvelDesktopShortcut\n"
  "  CreateShortCut \"$DESKTOP\\Orvel.lnk\" \"$INSTDIR\\bin\\Orvel.exe\"\n"
  "FunctionEnd\n")
# The size Apps shows, in KB, of what was installed; "no modify, no repair" as the numbers Apps
# reads (the template writes them as text).
set(_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Orvel")
string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2\n"
  "  IntFmt $0 \"0x%08X\" $0\n"
  "  WriteRegDWORD SHCTX \"${_uninstall_key}\" \"EstimatedSize\" \"$0\"\n"
  "  WriteRegDWORD SHCTX \"${_uninstall_key}\" \"NoModify\" 1\n"
  "  WriteRegDWORD SHCTX \"${_uninstall_key}\" \"NoRepair\" 1\n")
# The desktop shortcut, if one was made, and the install folder's record the template keeps
# under the vendor's key: nothing of Orvel stays behind.
string(CONCAT CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "Delete \"$DESKTOP\\Orvel.lnk\"\n"
  "  DeleteRegKey SHCTX \"Software\\Orvel developers\\Orvel\"\n"
  "  DeleteRegKey /ifempty SHCTX \"Software\\Orvel developers\"\n")

include(CPack)
