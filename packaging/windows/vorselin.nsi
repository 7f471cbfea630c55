; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026 The Vorselin developers
;
; The installer: both programs into Program Files, «Ворселин» in the Start menu, an entry in
; the system's list of programs with its uninstaller. /S installs and uninstalls silently.
; makensis is given VERSION, the folder of the programs PROGRAMS and that of the texts TEXTS,
; and OUTFILE (the windows-dist target does it).
; A 64-bit installer, as the programs are.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include FileFunc.nsh
!include MUI2.nsh

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorselin"

Name "Ворселин"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vorselin"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Ворселин ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Ворселин"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «Ворселин»"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Copyright (C) 2026 The Vorselin developers, GNU GPL 3+"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${TEXTS}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vorselin.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; For every user of the computer.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\vorselin.exe"
  File "${PROGRAMS}\vorselin-report.exe"
  File "${TEXTS}\COPYING.txt"
  File "${TEXTS}\SOURCE.txt"
  File "${TEXTS}\THIRD-PARTY.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Ворселин.lnk" "$INSTDIR\vorselin.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "Ворселин"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\vorselin.exe"
  WriteRegStr HKLM "${KEY}" "Publisher" "The Vorselin developers"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The size the list of programs shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Ворселин.lnk"
  Delete "$INSTDIR\vorselin.exe"
  Delete "$INSTDIR\vorselin-report.exe"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\SOURCE.txt"
  Delete "$INSTDIR\THIRD-PARTY.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
