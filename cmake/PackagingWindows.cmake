# The Windows installer and the portable zip, built by CPack from what `cmake --install` installs
# (scripts/package.sh windows builds both from a clean Release cross build):
# orvel-<version>-win64-setup.exe (NSIS) and orvel-<version>-win64.zip.
#
# The installer installs for the whole machine under Program Files\Orvel (it asks for
# elevation), makes a Start-menu folder with Orvel, the demo, the user guide and the
# uninstaller, offers a desktop shortcut on its last page, registers its uninstaller under Apps (name, version,
# publisher, size, icon), replaces an installed version in place (its uninstaller runs first),
# and installs silently with /S. Debian's makensis builds it; its stubs are told the 64-bit
# Unicode target, since the default 32-bit one does not start on a 64-bit-only Wine.
#
# Installer and uninstaller speak Chinese where the user's Windows language is Chinese and
# English otherwise, with NSIS's own translations of their pages; the Start-menu entries and the
# guide they open are in the same language. Their own texts are dist/windows/installer-texts.nsh.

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
# The program in the Start menu: executable name, then the entry's name (the same in every
# language). The demo's and the guide's entries have a name in each language: below.
set(CPACK_PACKAGE_EXECUTABLES Orvel Orvel)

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
  "  !define MUI_FINISHPAGE_SHOWREADME_TEXT \"$(OrvelDesktopShortcut)\"\n"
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
# The Start-menu entries named in the user's language; the uninstaller removes both languages'
# (the language may have changed since the install).
string(CONCAT CPACK_NSIS_CREATE_ICONS_EXTRA
  "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\$(OrvelDemoLink).lnk\" \"$INSTDIR\\bin\\orvel-demo.exe\"\n"
  "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\$(OrvelGuideLink).lnk\" \"$INSTDIR\\$(OrvelGuideFile)\"\n")
set(CPACK_NSIS_DELETE_ICONS_EXTRA)
foreach(_link DEMO GUIDE UNINSTALL)
  foreach(_lang EN ZH)
    string(APPEND CPACK_NSIS_DELETE_ICONS_EXTRA
           "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\\${ORVEL_${_link}_LINK_${_lang}}.lnk\"\n")
  endforeach()
endforeach()
# The desktop shortcut, if one was made, and the install folder's record the template keeps
# under the vendor's key: nothing of Orvel stays behind.
string(CONCAT CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "Delete \"$DESKTOP\\Orvel.lnk\"\n"
  "  DeleteRegKey SHCTX \"Software\\Orvel developers\\Orvel\"\n"
  "  DeleteRegKey /ifempty SHCTX \"Software\\Orvel developers\"\n")

# CPack's own installer script, with the two languages and the texts above in place of its
# list of every NSIS language and its English-only texts; CPack takes it from CPACK_MODULE_PATH.
# Each piece replaced must be there once: a CMake whose script differs stops the build here.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in _nsis_script)
function(orvel_nsis_replace text replacement)
  string(FIND "${_nsis_script}" "${text}" _first)
  string(FIND "${_nsis_script}" "${text}" _last REVERSE)
  if(_first EQUAL -1 OR NOT _first EQUAL _last)
    message(FATAL_ERROR "CPack's NSIS script does not hold '${text}' once")
  endif()
  string(REPLACE "${text}" "${replacement}" _nsis_script "${_nsis_script}")
  set(_nsis_script "${_nsis_script}" PARENT_SCOPE)
endfunction()
string(REGEX MATCH "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+" _languages "${_nsis_script}")
orvel_nsis_replace("${_languages}"
  "  !insertmacro MUI_LANGUAGE \"English\"\n  !insertmacro MUI_LANGUAGE \"SimpChinese\"\n  !include \"${PROJECT_SOURCE_DIR}/dist/windows/installer-texts.nsh\"\n")
orvel_nsis_replace("$STARTMENU_FOLDER\\Uninstall.lnk" "$STARTMENU_FOLDER\\$(OrvelUninstallLink).lnk")
orvel_nsis_replace("\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
                   "\"$(OrvelAlreadyInstalled)\"")
orvel_nsis_replace("\"Uninstall failed.\"" "\"$(OrvelUninstallFailed)\"")
set(_nsis_dir ${CMAKE_BINARY_DIR}/cpack-nsis)
file(WRITE ${_nsis_dir}/NSIS.template.in "${_nsis_script}")
set(CPACK_MODULE_PATH ${_nsis_dir})

include(CPack)
