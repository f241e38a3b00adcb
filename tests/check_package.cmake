# Does what a host's developer does with the package: installs the build into a prefix, builds
# examples/consumer against it with find_package, runs it, and compiles it again with pkg-config's flags.
#
#   cmake -DBUILD=... -DSOURCE=... -DTOOLCHAIN=... -DCXX=... -DEMULATOR=... -DVERSION=... -DWORK=...
#       -P check_package.cmake

function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --strip)

# The cross toolchain looks for packages only below its own root, so the package's folder is named.
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -G Ninja --toolchain ${TOOLCHAIN}
  -Dov230oldb_DIR=${prefix}/lib/cmake/ov230oldb)
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${EMULATOR} ${WORK}/build/consumer.exe)
if(NOT output MATCHES "^ov230oldb.dll ${VERSION}: interface 36, accepted; version 23\r?\n$")
  message(FATAL_ERROR "The consumer says: ${output}")
endif()

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(pkg-config --modversion ov230oldb)
if(NOT output STREQUAL "${VERSION}\n")
  message(FATAL_ERROR "pkg-config gives the version ${output}")
endif()
run(pkg-config --variable=module ov230oldb)
string(STRIP "${output}" module)
if(NOT EXISTS ${module})
  message(FATAL_ERROR "pkg-config names a module that is not there: ${module}")
endif()
run(pkg-config --cflags ov230oldb)
separate_arguments(flags UNIX_COMMAND "${output}")
run(${CXX} ${flags} -DOV_MODULE_FILE="ov230oldb.dll" -fsyntax-only ${SOURCE}/main.cpp)
