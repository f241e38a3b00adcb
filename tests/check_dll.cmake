# Reads the product's own tables: what it exports, what it imports and which version it says it is.
#
#   cmake -DOBJDUMP=... -DDLL=... -DVERSION=... -P check_dll.cmake

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE tables COMMAND_ERROR_IS_FATAL ANY)
if(NOT tables MATCHES "file format pei-i386")
  message(FATAL_ERROR "It is not a 32-bit Windows library.")
endif()

string(REGEX MATCH "Name Pointer\\] Table\n((\t[^\n]*\n)*)" name_table "${tables}")
string(REGEX REPLACE "\t\\[ *[0-9]+\\] " "" names "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "[^\n]+" exports "${names}")
set(expected CheckVersion CommandeComposante Execution ExternalTermLibrary bDLLCompatible bExternalInitLibrary
  bInitKSCalcFromVM bInitKSConvFromVM piQueryInterface)
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "It exports: ${exports}")
endif()

string(TOLOWER "${tables}" tables)
string(REGEX MATCHALL "dll name: [^\n]*" imports "${tables}")
list(FILTER imports EXCLUDE REGEX " (advapi32|kernel32|msvcrt|ole32|oleaut32)\\.dll$")
if(imports)
  message(FATAL_ERROR "It imports more than system libraries: ${imports}")
endif()

string(REPLACE "." "\\." version "${VERSION}")
file(STRINGS ${DLL} versions ENCODING UTF-16LE REGEX "^(FileVersion|${version})$")
if(NOT versions MATCHES "FileVersion;${version}")
  message(FATAL_ERROR "It has no version resource for ${VERSION}.")
endif()
