# Helpers that give every layer of pprsolve the same shape: a `pprsolve::`
# alias (the name a consumer links, also through add_subdirectory), an export
# name for the installed package, a file name and, for shared builds, a
# version and a run path.

# The folder of the generated headers (PPRVersion.h).
set(PPR_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated/include)

# ppr_package_target(<target> <export name> [OUTPUT_NAME <file name>])
function(ppr_package_target target export_name)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "OUTPUT_NAME" "")
  add_library(pprsolve::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${target} PROPERTIES
      OUTPUT_NAME ${ARG_OUTPUT_NAME}
      VERSION ${PROJECT_VERSION}
      # Same-major compatibility, as the package's version file promises.
      SOVERSION ${PROJECT_VERSION_MAJOR}
      # An installed library finds the layers below it beside itself.
      INSTALL_RPATH "$ORIGIN")
  endif()
  set_property(GLOBAL APPEND PROPERTY PPR_PACKAGE_TARGETS ${target})
endfunction()

# ppr_public_headers(<header>...): headers installed flat into
# include/pprsolve/.
function(ppr_public_headers)
  set_property(GLOBAL APPEND PROPERTY PPR_PUBLIC_HEADERS ${ARGN})
endfunction()
