# Install rules: the libraries, the public headers (flat, in
# include/pprsolve/), the pprsolve tool, the CMake package
# (lib/cmake/pprsolve/) and the pkg-config file.
include(CMakePackageConfigHelpers)

set(PPR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/pprsolve)
set(PPR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/pprsolve)

get_property(PPR_PACKAGE_TARGETS GLOBAL PROPERTY PPR_PACKAGE_TARGETS)
install(TARGETS ${PPR_PACKAGE_TARGETS} EXPORT pprsolveTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${PPR_INSTALL_INCLUDEDIR})
if(TARGET pprsolve)
  install(TARGETS pprsolve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

get_property(PPR_PUBLIC_HEADERS GLOBAL PROPERTY PPR_PUBLIC_HEADERS)
install(FILES ${PPR_PUBLIC_HEADERS} DESTINATION ${PPR_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/docs/host-contract.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT pprsolveTargets NAMESPACE pprsolve:: DESTINATION ${PPR_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pprsolveConfig.cmake.in
  ${PROJECT_BINARY_DIR}/pprsolveConfig.cmake INSTALL_DESTINATION ${PPR_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pprsolveConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pprsolveConfig.cmake
              ${PROJECT_BINARY_DIR}/pprsolveConfigVersion.cmake
        DESTINATION ${PPR_INSTALL_CMAKEDIR})

# pkg-config: the whole runtime (library, our engine and host, frame,
# foundation), in the order a static link needs, and the line-balancing
# library, which needs none of them.
file(RELATIVE_PATH PPR_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/pprsolve.pc.in ${PROJECT_BINARY_DIR}/pprsolve.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pprsolve.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
