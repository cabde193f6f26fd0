; The installer of VORKADEL for 64-bit Windows, made by tools/package-windows (makensis -D
; VERSION, STAGE (the programs, icon and licences), OUTFILE). It installs for all users when
; run with the rights for that, else for the player alone (/AllUsers, /CurrentUser choose; /S
; is silent), and adds a Start-menu entry. The game lays out the player's game folder,
; %LOCALAPPDATA%\vorkadel, at its first start; the uninstaller leaves that folder and the high
; scores in it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT VORKADEL
!define PROGRAM_KEY "Software\vorkadel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vorkadel"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${PROGRAM_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallFolder"
!include MultiUser.nsh
!include MUI2.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
; The setup's own manifest: sharp on scaled displays (its dialogs follow the system's scale),
; long paths, every Windows it was tested against named.
ManifestDPIAware true
ManifestSupportedOS all
ManifestLongPathAware true
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=0 "OriginalFilename" "${SETUP_FILE}"
!define MUI_ICON "${STAGE}\vorkadel.ico"
!define MUI_UNICON "${STAGE}\vorkadel.ico"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Dutch"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\vorkadel.exe" "${STAGE}\kwtherc.exe" "${STAGE}\vorkadel-script.exe"
  File "${STAGE}\SDL2.dll" "${STAGE}\vorkadel.ico" "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vorkadel.exe" "" "$INSTDIR\vorkadel.ico"
  WriteRegStr SHCTX "${PROGRAM_KEY}" "InstallFolder" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorkadel.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\vorkadel.exe"
  Delete "$INSTDIR\kwtherc.exe"
  Delete "$INSTDIR\vorkadel-script.exe"
  Delete "$INSTDIR\SDL2.dll"
  Delete "$INSTDIR\vorkadel.ico"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegValue SHCTX "${PROGRAM_KEY}" "InstallFolder"
  DeleteRegKey /ifempty SHCTX "${PROGRAM_KEY}"
  ; The copies of the programs in this player's game folder go; the folder and VORKADEL.HS,
  ; the high scores, stay.
  SetShellVarContext current
  Delete "$LOCALAPPDATA\vorkadel\VORKADEL.EXE"
  Delete "$LOCALAPPDATA\vorkadel\KWTHERC.COM"
  Delete "$LOCALAPPDATA\vorkadel\SDL2.dll"
SectionEnd
