# Third-party packages, all from Debian. Header-only packages are exposed through an include
# folder made in the build tree, so that no build (the web one in particular) ever has to
# add /usr/include as a whole.
set(KORVANA_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${KORVANA_THIRD_PARTY})
foreach(pkg nlohmann stb)
  if(NOT EXISTS ${KORVANA_THIRD_PARTY}/${pkg} AND EXISTS /usr/include/${pkg})
    file(CREATE_LINK /usr/include/${pkg} ${KORVANA_THIRD_PARTY}/${pkg} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${KORVANA_THIRD_PARTY}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
endif()
add_library(korvana_json INTERFACE)
target_include_directories(korvana_json SYSTEM INTERFACE ${KORVANA_THIRD_PARTY})
