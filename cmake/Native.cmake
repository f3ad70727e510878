# The native build: the desktop window, the headless runner, the SQLite save file, tests.
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# How the page keeps a value in localStorage touches no browser; the desktop build has it too,
# for its tests and its fuzz target.
target_sources(korvana_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/StoredValue.cpp)

korvana_sources(STORE_SOURCES platform/store)
add_library(korvana_store STATIC ${STORE_SOURCES})
target_link_libraries(korvana_store PUBLIC korvana_platform SQLite::SQLite3 PRIVATE korvana_warnings)

set(APP_BACKEND_LIBS)
if(KORVANA_WINDOW)
  pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
  find_package(OpenAL REQUIRED)
  korvana_sources(WINDOW_SOURCES platform/gl platform/standins platform/glfw platform/native)
  add_library(korvana_window STATIC ${WINDOW_SOURCES})
  target_link_libraries(korvana_window PUBLIC korvana_platform PkgConfig::GLFW GLESv2 ${OPENAL_LIBRARY}
                        PkgConfig::HTTPLIB
                        PRIVATE korvana_warnings)
  target_include_directories(korvana_window PRIVATE ${OPENAL_INCLUDE_DIR})
  target_compile_definitions(korvana_window PUBLIC KORVANA_HAS_WINDOW=1)
  set(APP_BACKEND_LIBS korvana_window)
endif()

korvana_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
if(NOT APP_SOURCES)
  set(APP_SOURCES ${CMAKE_BINARY_DIR}/empty.cpp)
endif()
add_library(korvana_app STATIC ${APP_SOURCES})
target_link_libraries(korvana_app PUBLIC korvana_game korvana_store ${APP_BACKEND_LIBS}
                      PRIVATE korvana_warnings)
target_compile_definitions(korvana_app PUBLIC
  KORVANA_VERSION="${PROJECT_VERSION}"
  KORVANA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_executable(korvana src/app/main.cpp)
target_link_libraries(korvana PRIVATE korvana_app korvana_warnings)

add_subdirectory(${CMAKE_SOURCE_DIR}/server ${CMAKE_BINARY_DIR}/server)

if(KORVANA_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
if(KORVANA_BENCH)
  add_subdirectory(bench)
endif()
if(KORVANA_FUZZ)
  add_subdirectory(fuzz)
endif()
add_subdirectory(tools)
