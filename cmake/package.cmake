# What `cmake --install` lays out, for a host's build to find as it finds any library:
#
#   bin/ov230oldb.dll                            the module (with --strip, without its symbols)
#   include/ov/*.h                               the headers, ov/version.h among them; they need C++20
#   lib/cmake/ov230oldb/ov230oldbConfig.cmake    for find_package(ov230oldb CONFIG), with its version file
#   lib/pkgconfig/ov230oldb.pc                   for pkg-config
#
# The package has two targets. ov230oldb::headers carries the include folder and C++20. ov230oldb::ov230oldb
# is the DLL, which a host loads at run time and never links: $<TARGET_FILE:ov230oldb::ov230oldb> names it.
# examples/consumer is a host's build that uses both.
#
# The component "tour" (cmake --install ... --component tour) puts tour.exe beside the DLL.
include(CMakePackageConfigHelpers)

set(OV_PACKAGE_FOLDER lib/cmake/ov230oldb)

install(TARGETS ov230oldb ov_headers EXPORT ov230oldb LIBRARY DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ov ${PROJECT_BINARY_DIR}/include/ov TYPE INCLUDE
  FILES_MATCHING PATTERN *.h)
install(EXPORT ov230oldb NAMESPACE ov230oldb:: DESTINATION ${OV_PACKAGE_FOLDER} FILE ov230oldbTargets.cmake)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ov230oldbConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/ov230oldbConfig.cmake INSTALL_DESTINATION ${OV_PACKAGE_FOLDER})
# The version file also checks the pointer's size: a 64-bit build cannot load the 32-bit DLL.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/ov230oldbConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/ov230oldbConfig.cmake
  ${PROJECT_BINARY_DIR}/package/ov230oldbConfigVersion.cmake DESTINATION ${OV_PACKAGE_FOLDER})

set(OV_MODULE_FILE $<TARGET_FILE_NAME:ov230oldb>)
configure_file(${PROJECT_SOURCE_DIR}/cmake/ov230oldb.pc.in package/ov230oldb.pc.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/package/ov230oldb.pc
  INPUT ${PROJECT_BINARY_DIR}/package/ov230oldb.pc.in)
install(FILES ${PROJECT_BINARY_DIR}/package/ov230oldb.pc DESTINATION lib/pkgconfig)

if(WIN32)
  install(TARGETS tour RUNTIME DESTINATION bin COMPONENT tour EXCLUDE_FROM_ALL)
endif()
