# Reads a PE DLL's import table with objdump -p and fails unless every DLL it imports is
# either one of BESIDE_HOST (the stand-in host's and the dialog layer's DLLs and the C++
# runtime DLLs, which sit beside plyhost.exe in PROGRAM_DIR, where the loader finds them
# for a module in any folder) or a DLL of Windows itself; it must import the stand-in
# host's and the dialog layer's DLLs (REQUIRED).
# -DOBJDUMP=... -DMODULE=... -DPROGRAM_DIR=... -DBESIDE_HOST=a.dll,b.dll -DREQUIRED=...
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${MODULE} failed")
endif()
string(REGEX MATCHALL "\n\tDLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${MODULE}: no import table")
endif()
# What every Windows has in its system folder, that the module may call.
set(system kernel32.dll msvcrt.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll
    bcrypt.dll comdlg32.dll comctl32.dll ntdll.dll)
string(REPLACE "," ";" BESIDE_HOST "${BESIDE_HOST}")
string(REPLACE "," ";" REQUIRED "${REQUIRED}")
string(TOLOWER "${BESIDE_HOST}" beside)
string(TOLOWER "${REQUIRED}" required)
set(imports)
foreach(line ${lines})
  string(REGEX REPLACE "^\n\tDLL Name: " "" name "${line}")
  string(STRIP "${name}" name)
  string(TOLOWER "${name}" lower)
  list(APPEND imports ${lower})
  if(lower IN_LIST beside)
    if(NOT EXISTS "${PROGRAM_DIR}/${name}")
      message(FATAL_ERROR "${MODULE} imports ${name}, which is not beside plyhost.exe in ${PROGRAM_DIR}")
    endif()
  elseif(NOT lower IN_LIST system AND NOT lower MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${MODULE} imports ${name}: neither a host's DLL beside plyhost.exe "
                        "(${BESIDE_HOST}) nor a Windows DLL")
  endif()
endforeach()
foreach(name ${required})
  if(NOT name IN_LIST imports)
    message(FATAL_ERROR "${MODULE} does not import ${name}; it imports: ${imports}")
  endif()
endforeach()
message(STATUS "${MODULE} imports: ${imports}")
