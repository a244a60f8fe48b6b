# The API reference (`docs` target, not part of the default build): Doxygen
# over the installed headers, every warning an error, so that an
# undocumented public declaration fails the build.
find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  get_property(PPR_PUBLIC_HEADERS GLOBAL PROPERTY PPR_PUBLIC_HEADERS)
  list(JOIN PPR_PUBLIC_HEADERS " " PPR_DOXYGEN_INPUT)
  set(PPR_DOXYGEN_OUTPUT ${PROJECT_BINARY_DIR}/docs)
  # FAIL_ON_WARNINGS reports every warning, then fails.
  set(PPR_DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS CACHE STRING "Doxygen WARN_AS_ERROR")
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PPR_DOXYGEN_OUTPUT}
    COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "API reference in ${PPR_DOXYGEN_OUTPUT}/html"
    VERBATIM)
endif()
