; The installer of VORKADEL for 64-bit Windows, made by tools/package-windows (makensis -D
; VERSION, STAGE (the programs, icon and licences), OUTFILE, SETUP_FILE, HOMEPAGE, PUBLISHER,
; COPYRIGHT). It installs for all users when run with the rights for that, else for the player
; alone (/AllUsers, /CurrentUser choose; /S is silent), and adds Start-menu entries for the
; game and its game folder, an Apps entry and the .vkr replays' association. The game lays out
; the player's game folder, %LOCALAPPDATA%\vorkadel, at its first start; the uninstaller leaves
; that folder and the high scores in it unless the player ticks their removal.
;
; Nothing is changed half: while the game runs (its mutex) or an installed file is in use, the
; setup and the uninstaller change nothing and say so, or, silent, end with status 2. An
; upgrade unpacks every file beside the old ones first and then swaps them all, or puts the old
; ones back.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT VORKADEL
!define PROGRAM_KEY "Software\vorkadel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vorkadel"
!define REPLAY_CLASS "vorkadel.replay"
; The mutex that a running game holds, in the session's names and in the machine's.
!define GAME_MUTEX "nl.vorkadel.game.running"
; Where an upgrade unpacks the new files, and puts the old ones aside, inside the install folder.
!define FRESH "~vorkadel-new"
!define ASIDE "~vorkadel-old"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; The install folder is kept in the Apps entry alone: the game's volatile key of the Hercules
; driver's marker, HKEY_CURRENT_USER\Software\vorkadel, is the game's own.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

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
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Dutch"

LangString GAME_RUNNING ${LANG_ENGLISH} "VORKADEL is running. Close the game, then choose Retry."
LangString GAME_RUNNING ${LANG_DUTCH} "VORKADEL draait nog. Sluit het spel en kies dan Opnieuw."
LangString FILE_IN_USE ${LANG_ENGLISH} "$R9 is in use by another program. Close it, then choose Retry."
LangString FILE_IN_USE ${LANG_DUTCH} "$R9 is in gebruik door een ander programma. Sluit het en kies dan Opnieuw."
LangString NOT_UNPACKED ${LANG_ENGLISH} "The new files could not be written to $INSTDIR (is the disk full?). Nothing was changed."
LangString NOT_UNPACKED ${LANG_DUTCH} "De nieuwe bestanden konden niet in $INSTDIR worden geschreven (is de schijf vol?). Er is niets veranderd."
LangString NOT_SWAPPED ${LANG_ENGLISH} "$R9 could not be replaced. The installed version was kept as it was."
LangString NOT_SWAPPED ${LANG_DUTCH} "$R9 kon niet worden vervangen. De geïnstalleerde versie is gebleven zoals ze was."
LangString OTHER_MODE ${LANG_ENGLISH} "VORKADEL is already installed $R8. Remove that install first?"
LangString OTHER_MODE ${LANG_DUTCH} "VORKADEL is al geïnstalleerd $R8. Eerst die installatie verwijderen?"
LangString OTHER_NOT_REMOVED ${LANG_ENGLISH} "The other install of VORKADEL was not removed. Nothing was changed."
LangString OTHER_NOT_REMOVED ${LANG_DUTCH} "De andere installatie van VORKADEL is niet verwijderd. Er is niets veranderd."
LangString FOR_ALL ${LANG_ENGLISH} "for all users"
LangString FOR_ALL ${LANG_DUTCH} "voor alle gebruikers"
LangString FOR_YOU ${LANG_ENGLISH} "for you alone"
LangString FOR_YOU ${LANG_DUTCH} "voor u alleen"
LangString FOLDER_LINK ${LANG_ENGLISH} "VORKADEL game folder"
LangString FOLDER_LINK ${LANG_DUTCH} "VORKADEL spelmap"
LangString FOLDER_LINK_TIP ${LANG_ENGLISH} "High scores, replays and screenshots"
LangString FOLDER_LINK_TIP ${LANG_DUTCH} "Topscores, herhalingen en schermafdrukken"
LangString REPLAY_TYPE ${LANG_ENGLISH} "VORKADEL replay"
LangString REPLAY_TYPE ${LANG_DUTCH} "VORKADEL-herhaling"
LangString PROGRAM_SECTION ${LANG_ENGLISH} "VORKADEL"
LangString PROGRAM_SECTION ${LANG_DUTCH} "VORKADEL"
LangString DATA_SECTION ${LANG_ENGLISH} "Also my high scores, replays, screenshots and settings"
LangString DATA_SECTION ${LANG_DUTCH} "Ook mijn topscores, herhalingen, schermafdrukken en instellingen"

; Every entry of the install folder, as one list for the checks, the swap and the removal.
!macro INSTALLED_ENTRIES DO
  !insertmacro ${DO} "vorkadel.exe"
  !insertmacro ${DO} "vorkadel.com"
  !insertmacro ${DO} "kwtherc.exe"
  !insertmacro ${DO} "vorkadel-script.exe"
  !insertmacro ${DO} "SDL2.dll"
  !insertmacro ${DO} "README.txt"
  !insertmacro ${DO} "licences"
  !insertmacro ${DO} "uninstall.exe"
!macroend

; A file in use (a running program, an open file) cannot be opened for writing: $R9 names the
; first such entry of the install folder, or stays empty.
!macro FIND_IN_USE NAME
  !if "${NAME}" != "licences"
    ${If} $R9 == ""
    ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    ${AndIf} "$INSTDIR\${NAME}" != $EXEPATH  ; the uninstaller run in place
      ClearErrors
      FileOpen $0 "$INSTDIR\${NAME}" a
      ${If} ${Errors}
        StrCpy $R9 "$INSTDIR\${NAME}"
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
  !endif
!macroend

!macro REMOVE_ENTRY PATH
  ${If} ${FileExists} "${PATH}\*.*"
    RMDir /r "${PATH}"
  ${Else}
    Delete "${PATH}"
  ${EndIf}
!macroend

; The swap: each old entry aside, then each new one in; $R9 names the entry that failed.
!macro PUT_ASIDE NAME
  ${If} $R9 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    ClearErrors
    Rename "$INSTDIR\${NAME}" "$INSTDIR\${ASIDE}\${NAME}"
    ${IfThen} ${Errors} ${|} StrCpy $R9 "$INSTDIR\${NAME}" ${|}
  ${EndIf}
!macroend

!macro PUT_IN NAME
  ${If} $R9 == ""
    ClearErrors
    Rename "$INSTDIR\${FRESH}\${NAME}" "$INSTDIR\${NAME}"
    ${IfThen} ${Errors} ${|} StrCpy $R9 "$INSTDIR\${NAME}" ${|}
  ${EndIf}
!macroend

; Back to the old install: an entry put aside comes back, a new one put in goes.
!macro PUT_BACK NAME
  ${If} ${FileExists} "$INSTDIR\${ASIDE}\${NAME}"
    !insertmacro REMOVE_ENTRY "$INSTDIR\${NAME}"
    Rename "$INSTDIR\${ASIDE}\${NAME}" "$INSTDIR\${NAME}"
  ${ElseIfNot} ${FileExists} "$INSTDIR\${FRESH}\${NAME}"
    !insertmacro REMOVE_ENTRY "$INSTDIR\${NAME}"
  ${EndIf}
!macroend

!macro UNINSTALL_ENTRY NAME
  !if "${NAME}" != "uninstall.exe"
    !insertmacro REMOVE_ENTRY "$INSTDIR\${NAME}"
  !endif
!macroend

; Ends a step that must not go on: silent, with status 2 and nothing changed; else after the
; message, which offers to try again while the cause may go away. $0 is set to "retry" then.
!macro REFUSE MESSAGE RETRY
  StrCpy $0 ""
  ${If} ${Silent}
    SetErrorLevel 2
    Quit
  ${EndIf}
  !if "${RETRY}" == retry
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${MESSAGE}" IDRETRY +3
  !else
    MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}"
  !endif
  SetErrorLevel 2
  Quit
  StrCpy $0 retry
!macroend

; The game holds its mutex while it runs, in this session (Local) and across sessions (Global).
!macro IS_GAME_RUNNING RESULT
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${GAME_MUTEX}") p .r1'
  ${If} $1 P= 0
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${GAME_MUTEX}") p .r1'
  ${EndIf}
  ${If} $1 P<> 0
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy ${RESULT} yes
  ${Else}
    StrCpy ${RESULT} no
  ${EndIf}
!macroend

!macro WAIT_FOR_FREE_FILES UN
  Function ${UN}WaitForFreeFiles
    ${Do}
      !insertmacro IS_GAME_RUNNING $2
      ${If} $2 == yes
        !insertmacro REFUSE "$(GAME_RUNNING)" retry
        ${Continue}
      ${EndIf}
      StrCpy $R9 ""
      !insertmacro INSTALLED_ENTRIES FIND_IN_USE
      ; The player's copies, which the game renews at its start and the uninstaller removes.
      !if "${UN}" == "un."
        ${If} $R9 == ""
          Push $INSTDIR
          SetShellVarContext current
          StrCpy $INSTDIR "$LOCALAPPDATA\vorkadel"
          !insertmacro FIND_IN_USE "VORKADEL.EXE"
          !insertmacro FIND_IN_USE "SDL2.dll"
          Pop $INSTDIR
          Call un.UseInstallModeFolders
        ${EndIf}
      !endif
      ${If} $R9 == ""
        ${Break}
      ${EndIf}
      !insertmacro REFUSE "$(FILE_IN_USE)" retry
    ${Loop}
  FunctionEnd
!macroend
!insertmacro WAIT_FOR_FREE_FILES ""
!insertmacro WAIT_FOR_FREE_FILES "un."

Function un.UseInstallModeFolders
  ${If} $MultiUser.InstallMode == AllUsers
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; One install mode at a time: an install of the other mode is removed first, by its own quiet
; uninstaller, or this one changes nothing.
Function RemoveOtherMode
  ${If} $MultiUser.InstallMode == AllUsers
    ReadRegStr $R7 HKCU "${UNINSTALL_KEY}" "QuietUninstallString"
    StrCpy $R8 "$(FOR_YOU)"
  ${Else}
    ReadRegStr $R7 HKLM "${UNINSTALL_KEY}" "QuietUninstallString"
    StrCpy $R8 "$(FOR_ALL)"
  ${EndIf}
  ${If} $R7 == ""
    Return
  ${EndIf}
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION "$(OTHER_MODE)" IDYES remove
  ${EndIf}
  SetErrorLevel 2
  Quit
  remove:
  ClearErrors
  ExecWait $R7 $R6
  ${If} ${Errors}
  ${OrIf} $R6 != 0
    !insertmacro REFUSE "$(OTHER_NOT_REMOVED)" ok
  ${EndIf}
FunctionEnd

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/LeftOver" $1
  ${IfNot} ${Errors}
    Call un.RemoveLeftOver
  ${EndIf}
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The copy's one job: the uninstaller and the folder, once the uninstaller has ended (ten
; seconds at most), then itself at the next start of Windows.
Function un.RemoveLeftOver
  ${For} $1 1 100
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  RMDir "$INSTDIR"
  Delete /REBOOTOK "$EXEPATH"
  Quit
FunctionEnd

; Started as the player, not with the setup's rights: Explorer starts it.
Function StartGame
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\vorkadel.exe"'
FunctionEnd

Section
  Call WaitForFreeFiles
  Call RemoveOtherMode
  ; Every new file unpacked first, beside the old install, which stays as it is until then.
  CreateDirectory "$INSTDIR"
  RMDir /r "$INSTDIR\${FRESH}"
  RMDir /r "$INSTDIR\${ASIDE}"
  ClearErrors
  SetOutPath "$INSTDIR\${FRESH}"
  File "${STAGE}\vorkadel.exe" "${STAGE}\vorkadel.com" "${STAGE}\kwtherc.exe"
  File "${STAGE}\vorkadel-script.exe"
  File "${STAGE}\SDL2.dll" "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\${FRESH}\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${FRESH}\uninstall.exe"
  ${If} ${Errors}
    RMDir /r "$INSTDIR\${FRESH}"
    RMDir "$INSTDIR"
    !insertmacro REFUSE "$(NOT_UNPACKED)" ok
  ${EndIf}
  ; Then the swap, or all the old entries back.
  CreateDirectory "$INSTDIR\${ASIDE}"
  StrCpy $R9 ""
  !insertmacro INSTALLED_ENTRIES PUT_ASIDE
  !insertmacro INSTALLED_ENTRIES PUT_IN
  ${If} $R9 != ""
    !insertmacro INSTALLED_ENTRIES PUT_BACK
    RMDir /r "$INSTDIR\${FRESH}"
    RMDir /r "$INSTDIR\${ASIDE}"
    RMDir "$INSTDIR"
    !insertmacro REFUSE "$(NOT_SWAPPED)" ok
  ${EndIf}
  RMDir /r "$INSTDIR\${FRESH}"
  RMDir /r "$INSTDIR\${ASIDE}"
  ; The icon file of 1.0.0; the programs carry the icon now.
  Delete "$INSTDIR\vorkadel.ico"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vorkadel.exe" "" "$INSTDIR\vorkadel.exe" 0
  ; The game folder is each player's own: the shortcut names it by the variable, and this
  ; player's is made now, so that it opens before a first game.
  CreateShortcut "$SMPROGRAMS\$(FOLDER_LINK).lnk" "%LOCALAPPDATA%\vorkadel" "" "" "" "" "" \
    "$(FOLDER_LINK_TIP)"
  SetShellVarContext current
  CreateDirectory "$LOCALAPPDATA\vorkadel"
  ${If} $MultiUser.InstallMode == AllUsers
    SetShellVarContext all
  ${EndIf}

  ; A replay opens in the game, which shows it.
  WriteRegStr SHCTX "Software\Classes\.vkr" "" "${REPLAY_CLASS}"
  WriteRegStr SHCTX "Software\Classes\.vkr\OpenWithProgids" "${REPLAY_CLASS}" ""
  WriteRegStr SHCTX "Software\Classes\${REPLAY_CLASS}" "" "$(REPLAY_TYPE)"
  WriteRegStr SHCTX "Software\Classes\${REPLAY_CLASS}\DefaultIcon" "" "$INSTDIR\vorkadel.exe,0"
  WriteRegStr SHCTX "Software\Classes\${REPLAY_CLASS}\shell\open\command" "" \
    '"$INSTDIR\vorkadel.exe" --replay "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Where 1.0.0 kept the install folder.
  DeleteRegValue SHCTX "${PROGRAM_KEY}" "InstallFolder"
  DeleteRegKey /ifempty SHCTX "${PROGRAM_KEY}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorkadel.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLUpdateInfo" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  ; Run in place (_?=), the quiet uninstaller waits and ends with its own status.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.$(PROGRAM_SECTION)" UNINSTALL_PROGRAM
  SectionIn RO
  Call un.WaitForFreeFiles
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\$(FOLDER_LINK).lnk"
  !insertmacro INSTALLED_ENTRIES UNINSTALL_ENTRY
  Delete "$INSTDIR\vorkadel.ico"
  ; Run in place, the uninstaller cannot remove itself: a copy of it in the temporary folder
  ; removes it and the folder once it has ended.
  SetOutPath "$TEMP"
  ${If} $EXEDIR == $INSTDIR
    GetTempFileName $0
    CopyFiles /SILENT "$EXEPATH" "$0"
    Exec '"$0" /LeftOver _?=$INSTDIR'
  ${Else}
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
  ${EndIf}

  ReadRegStr $0 SHCTX "Software\Classes\.vkr" ""
  ${If} $0 == "${REPLAY_CLASS}"
    DeleteRegKey SHCTX "Software\Classes\.vkr"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${REPLAY_CLASS}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegValue SHCTX "${PROGRAM_KEY}" "InstallFolder"
  DeleteRegKey /ifempty SHCTX "${PROGRAM_KEY}"
  ; The copies of the programs in this player's game folder go; the folder and VORKADEL.HS,
  ; the high scores, stay.
  SetShellVarContext current
  Delete "$LOCALAPPDATA\vorkadel\VORKADEL.EXE"
  Delete "$LOCALAPPDATA\vorkadel\KWTHERC.COM"
  Delete "$LOCALAPPDATA\vorkadel\SDL2.dll"
  Call un.UseInstallModeFolders
SectionEnd

; Off unless ticked: only the game's own files go, and a folder only once it is empty, so that
; what the player keeps there (notes, renamed replays, links) stays.
Section /o "un.$(DATA_SECTION)" UNINSTALL_DATA
  SetShellVarContext current
  Delete "$LOCALAPPDATA\vorkadel\VORKADEL.HS"
  Delete "$LOCALAPPDATA\vorkadel\replays\*.vkr"
  RMDir "$LOCALAPPDATA\vorkadel\replays"
  Delete "$LOCALAPPDATA\vorkadel\screenshots\*.png"
  RMDir "$LOCALAPPDATA\vorkadel\screenshots"
  RMDir "$LOCALAPPDATA\vorkadel"
  Delete "$APPDATA\vorkadel\vorkadel.conf"
  RMDir "$APPDATA\vorkadel"
  Call un.UseInstallModeFolders
SectionEnd
