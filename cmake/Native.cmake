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

# The game's code without a window: the headless runner, the tests and the server build on it.
korvana_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(main|WindowRun)\\.cpp$")
add_library(korvana_app STATIC ${APP_SOURCES})
target_link_libraries(korvana_app PUBLIC korvana_game korvana_store PRIVATE korvana_warnings)
target_compile_definitions(korvana_app PUBLIC
  KORVANA_VERSION="${PROJECT_VERSION}"
  KORVANA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Two programs from one main: korvana, which maps no window library (GLFW, GL, X11, OpenAL,
# and the leaderboard's HTTP client with OpenSSL, together 5.5 MB of a headless run's 13), and
# korvana-window beside it, which korvana runs in its place when a window is asked for.
add_executable(korvana src/app/main.cpp)
target_link_libraries(korvana PRIVATE korvana_app korvana_warnings)
install(TARGETS korvana RUNTIME)

if(KORVANA_WINDOW)
  pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
  find_package(OpenAL REQUIRED)
  find_package(ZLIB REQUIRED)
  korvana_sources(WINDOW_SOURCES platform/gl platform/standins platform/glfw platform/native)
  add_library(korvana_window STATIC ${WINDOW_SOURCES})
  target_link_libraries(korvana_window PUBLIC korvana_platform PkgConfig::GLFW GLESv2 ${OPENAL_LIBRARY}
                        ZLIB::ZLIB ${CMAKE_DL_LIBS}
                        PRIVATE korvana_warnings)
  target_include_directories(korvana_window PRIVATE ${OPENAL_INCLUDE_DIR})
  target_compile_definitions(korvana_window PUBLIC KORVANA_HAS_WINDOW=1)

  # The leaderboard's HTTP client with cpp-httplib and its OpenSSL, beside the programs: loaded
  # only when a game is given a leaderboard server (platform/native/HttpClientModule.hpp).
  add_library(korvana_http MODULE ${CMAKE_SOURCE_DIR}/src/platform/native/http/HttpClient.cpp)
  set_target_properties(korvana_http PROPERTIES OUTPUT_NAME korvana-http PREFIX ""
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_include_directories(korvana_http PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(korvana_http PRIVATE PkgConfig::HTTPLIB korvana_warnings)

  add_executable(korvana-window src/app/main.cpp src/app/WindowRun.cpp)
  target_link_libraries(korvana-window PRIVATE korvana_app korvana_window korvana_warnings)
  # Building the game builds its window and the window's HTTP client.
  add_dependencies(korvana-window korvana_http)
  add_dependencies(korvana korvana-window)
  install(TARGETS korvana-window RUNTIME)
  install(TARGETS korvana_http LIBRARY DESTINATION bin)
endif()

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
