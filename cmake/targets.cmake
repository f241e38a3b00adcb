# How every target of the project is compiled.

option(OV_UNITY "Compile the sources of a folder together. Off is quicker after editing one file." OFF)

if(WIN32)
  # SSE arithmetic rounds as the 64-bit build does. Static linking leaves only system libraries to import.
  # The host's compiler keeps the stack aligned to 4 bytes, not to the 16 that GCC would count on.
  add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
  add_link_options(-static)
else()
  add_compile_options(-fPIC)
  # Programs load the module by file name from their own folder. Sanitizers honour only the older kind of path.
  set(CMAKE_BUILD_RPATH $ORIGIN)
  add_link_options(LINKER:--disable-new-dtags)
endif()
set(CMAKE_CXX_VISIBILITY_PRESET hidden)

# What a host's build gets from the package (cmake/package.cmake): the headers of include/ov, which need
# C++20, and ov/version.h, written from project(VERSION) into the build's own include folder.
foreach(part MAJOR MINOR PATCH TWEAK)
  if(NOT PROJECT_VERSION_${part})
    set(PROJECT_VERSION_${part} 0)
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/include/ov/version.h.in ${PROJECT_BINARY_DIR}/include/ov/version.h @ONLY)
add_library(ov_headers INTERFACE)
target_include_directories(ov_headers INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include> $<INSTALL_INTERFACE:include>)
target_compile_features(ov_headers INTERFACE cxx_std_20)
set_target_properties(ov_headers PROPERTIES EXPORT_NAME headers)

add_library(ov_options INTERFACE)
target_link_libraries(ov_options INTERFACE ov_headers)
target_include_directories(ov_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(ov_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wno-restrict>)  # GCC 12 sees overlaps in std::string that are not there

# ov_precompiled(NAME HEADER...): a target that only holds precompiled headers for others to reuse.
function(ov_precompiled name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} STATIC ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE ov_options)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(OV_STANDARD_HEADERS
  <algorithm> <array> <functional> <map> <memory> <optional> <span> <string> <string_view> <vector>)
ov_precompiled(ov_standard_headers ${OV_STANDARD_HEADERS})

# ov_sources(VARIABLE FOLDER...): every source below the folders.
function(ov_sources variable)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} ${PROJECT_BINARY_DIR}/empty.cpp PARENT_SCOPE)
endfunction()

# ov_library(NAME TYPE FOLDERS folder... [USES target...]): a library of every source below the folders.
function(ov_library name type)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FOLDERS;USES")
  ov_sources(sources ${arg_FOLDERS})
  list(POP_BACK sources)
  add_library(${name} ${type} ${sources})
  # A module is loaded, never linked: what it is made of stays its own, and out of the package's targets.
  set(scope PUBLIC)
  if(type STREQUAL MODULE)
    set(scope PRIVATE)
  endif()
  target_link_libraries(${name} ${scope} ov_options ${arg_USES})
  # The Linux presets compile each folder as one unit, which takes a fraction of the time. The product is
  # compiled file by file, so that no local function can be mistaken for its neighbour's.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${OV_UNITY} UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH folder)
    cmake_path(GET folder FILENAME group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  if(type STREQUAL STATIC)
    target_precompile_headers(${name} REUSE_FROM ov_standard_headers)
  endif()
endfunction()

# ov_host_program(NAME SOURCE...): a program that plays the host, and so exports the host's entry points.
function(ov_host_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ov_testbed)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
endfunction()
