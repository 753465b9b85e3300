; The Windows installer: Orvenly in Program Files, a Start-menu entry for the calculator and one
; for the planner, and an uninstaller that Add/Remove Programs lists.
; packaging/windows/CMakeLists.txt runs makensis with -DVERSION=x.y.z -DPROGRAM=orvenly.exe
; -DCLI=orvenly-cli.exe -DPLANNER=orvenly-planner.exe -DREADME=README.md
; -DGUIDE=planner-guide.html -DICON=...ico -DOUTFILE=setup.exe. "setup.exe /S" installs and "uninstall.exe /S" uninstalls silently.

Unicode true
; A 64-bit installer for 64-bit programs: it installs into the 64-bit Program Files and writes
; the 64-bit registry.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "MUI2.nsh"

!define PRODUCT "Orvenly"
!define PUBLISHER "The Orvenly developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A later installer goes where the earlier one went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The planner is where a new user starts; the calculator is one menu away from it.
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvenly-planner.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start the Orvenly Planner"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} will be removed from the folder below. Your own disks \
(AppData\Roaming\${PRODUCT}\disks.json) are kept."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Shortcuts for every user, in the 64-bit views of the file system and the registry.
Function .onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
FunctionEnd

Section "Orvenly"
    SetOutPath "$INSTDIR"
    File "/oname=orvenly.exe" "${PROGRAM}"
    File "/oname=orvenly-cli.exe" "${CLI}"
    File "/oname=orvenly-planner.exe" "${PLANNER}"
    File "/oname=README.md" "${README}"
    File "/oname=planner-guide.html" "${GUIDE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orvenly.exe" "" "$INSTDIR\orvenly.exe" 0
    CreateShortcut "$SMPROGRAMS\${PRODUCT} Planner.lnk" "$INSTDIR\orvenly-planner.exe" "" \
        "$INSTDIR\orvenly-planner.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvenly.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT} Planner.lnk"
    Delete "$INSTDIR\orvenly.exe"
    Delete "$INSTDIR\orvenly-cli.exe"
    Delete "$INSTDIR\orvenly-planner.exe"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\planner-guide.html"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The windows' places and the recent files go with the program; the user's own disks in
    ; AppData\Roaming\Orvenly are theirs and stay, ready for a later install.
    DeleteRegKey HKCU "Software\${PRODUCT}"
    DetailPrint "Your own disks, in AppData\Roaming\${PRODUCT}\disks.json, are kept."
SectionEnd
