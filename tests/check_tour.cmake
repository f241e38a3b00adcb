# Runs the tour and compares what it prints with the README's listing, which is that output. Only the first
# line may differ, in the host's width: the README shows the 64-bit Linux build's.
#
#   cmake -DTOUR=... [-DEMULATOR=...] -DREADME=... -DWORK=... -P check_tour.cmake

execute_process(COMMAND ${EMULATOR} ${TOUR} WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE printed
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The tour failed (${failed}) after printing:\n${printed}")
endif()
string(REPLACE "\r\n" "\n" printed "${printed}")
string(REGEX REPLACE "^(Loaded [^\n]*, in a )32-bit host\n" "\\164-bit host\n" printed "${printed}")

file(READ ${README} readme)
set(opening "(examples/tour/tour.cpp) on a SQLite file:\n\n```\n")
string(FIND "${readme}" "${opening}" start)
if(start EQUAL -1)
  message(FATAL_ERROR "The README has no listing after: ${opening}")
endif()
string(LENGTH "${opening}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${readme}" ${start} -1 listing)
string(FIND "${listing}" "```\n" end)
string(SUBSTRING "${listing}" 0 ${end} listing)

if(NOT printed STREQUAL listing)
  file(WRITE ${WORK}/tour_in_readme.txt "${listing}")
  file(WRITE ${WORK}/tour_printed.txt "${printed}")
  execute_process(COMMAND diff -u tour_in_readme.txt tour_printed.txt WORKING_DIRECTORY ${WORK})
  message(FATAL_ERROR "The README's listing is not what the tour prints (above: - the README, + the tour)")
endif()
