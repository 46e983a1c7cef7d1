; The texts of Orvel's installer and uninstaller that NSIS's own translations do not hold, one
; LangString per language. The installer shows Chinese where the user's Windows language is any
; Chinese, English otherwise; both are built in, and NSIS picks by the user's language.

LangString OrvelDesktopShortcut ${LANG_ENGLISH} "Create a desktop shortcut"
LangString OrvelDesktopShortcut ${LANG_SIMPCHINESE} "在桌面创建快捷方式"

; The Start-menu entries (file names without .lnk). The uninstaller removes the entries of both
; languages, whichever the installer made.
!define ORVEL_DEMO_LINK_EN "Orvel demo (no flight controller needed)"
!define ORVEL_DEMO_LINK_ZH "Orvel 演示 (无需飞控)"
!define ORVEL_GUIDE_LINK_EN "Orvel user guide"
!define ORVEL_GUIDE_LINK_ZH "Orvel 使用指南"
!define ORVEL_UNINSTALL_LINK_EN "Uninstall Orvel"
!define ORVEL_UNINSTALL_LINK_ZH "卸载 Orvel"
LangString OrvelDemoLink ${LANG_ENGLISH} "${ORVEL_DEMO_LINK_EN}"
LangString OrvelDemoLink ${LANG_SIMPCHINESE} "${ORVEL_DEMO_LINK_ZH}"
LangString OrvelGuideLink ${LANG_ENGLISH} "${ORVEL_GUIDE_LINK_EN}"
LangString OrvelGuideLink ${LANG_SIMPCHINESE} "${ORVEL_GUIDE_LINK_ZH}"
LangString OrvelUninstallLink ${LANG_ENGLISH} "${ORVEL_UNINSTALL_LINK_EN}"
LangString OrvelUninstallLink ${LANG_SIMPCHINESE} "${ORVEL_UNINSTALL_LINK_ZH}"

; The guide in the installed folder that the guide's entry opens.
LangString OrvelGuideFile ${LANG_ENGLISH} "orvel-guide.en.txt"
LangString OrvelGuideFile ${LANG_SIMPCHINESE} "orvel-guide.zh.txt"

; Before an installed version is replaced, and when its uninstaller fails.
LangString OrvelAlreadyInstalled ${LANG_ENGLISH} "Orvel is already installed.$\n$\nUninstall the installed version before installing this one?"
LangString OrvelAlreadyInstalled ${LANG_SIMPCHINESE} "Orvel 已经安装。$\n$\n是否先卸载已安装的版本，再安装此版本？"
LangString OrvelUninstallFailed ${LANG_ENGLISH} "The installed version could not be uninstalled."
LangString OrvelUninstallFailed ${LANG_SIMPCHINESE} "无法卸载已安装的版本。"
