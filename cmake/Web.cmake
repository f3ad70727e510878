# The browser build (Emscripten): the game as korvana.js and korvana.wasm, served with its page
# from build/web/site/. Art and sound are made by code at start-up, the font and the scene are compiled
# in, so the page downloads nothing else and the program needs no file system.

# ---- the interface font, baked by a tool that runs on this machine, not in the browser
find_program(KORVANA_HOST_CXX NAMES c++ g++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KORVANA_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font the interface text is baked from")
if(NOT EXISTS ${KORVANA_FONT_FILE})
  message(FATAL_ERROR "${KORVANA_FONT_FILE} not found: apt-get install fonts-dejavu-core")
endif()
set(host_baker ${CMAKE_BINARY_DIR}/host/korvana_bake_font)
set(baked_font ${CMAKE_BINARY_DIR}/generated/BakedFontData.cpp)
add_custom_command(
  OUTPUT ${host_baker}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${KORVANA_HOST_CXX} -std=c++20 -O2 -isystem ${KORVANA_THIRD_PARTY}
          -I${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/bake_font.cpp -o ${host_baker} -lz
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/bake_font.cpp ${CMAKE_SOURCE_DIR}/src/platform/gl/BakedFont.hpp
  COMMENT "Building the font baker for this machine")
# At 40 pixels to the em (the desktop bakes 48): the largest text is drawn at about two and a
# half times that on a phone, which a distance field takes in its stride, and the smaller
# picture is 9 KB less to download.
add_custom_command(
  OUTPUT ${baked_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${host_baker} ${KORVANA_FONT_FILE} ${baked_font} ${CMAKE_BINARY_DIR}/generated/font.png 40
  DEPENDS ${host_baker} ${KORVANA_FONT_FILE}
  COMMENT "Baking the interface font")

# ---- the shipped scene as a compiled-in text, without its comments and spaces, and the build
# id of the file as written
find_program(KORVANA_NODE NAMES node nodejs REQUIRED)
set(scene_file ${CMAKE_SOURCE_DIR}/scene/korvana.json)
set(shipped_scene ${CMAKE_BINARY_DIR}/generated/ShippedSceneData.cpp)
add_custom_command(
  OUTPUT ${shipped_scene}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${KORVANA_NODE} ${CMAKE_SOURCE_DIR}/tools/web/embed_scene.mjs ${scene_file} ${shipped_scene}
  DEPENDS ${scene_file} ${CMAKE_SOURCE_DIR}/tools/web/embed_scene.mjs
  COMMENT "Compiling the scene in")

# ---- small code first: the whole download has a budget (tests/web/download-size.test.mjs)
# The scene loader, the stored values and the leaderboard's answers report bad input with
# exceptions, so they stay on: WebAssembly's own (every browser since 2022 has them; the page
# says so to one without), which need no call out to JavaScript round every call that may throw
# and leave the program 70 KB smaller (12 KB gzip) than Emscripten's. No run-time type
# information (the names and descriptions of every class, 11 KB gzip): nothing casts with it
# (Component::As), and exceptions keep what they need of it. Every part of the program must be
# built so, or the classes' tables would differ between them. With -Oz emcc also turns off
# inlining everywhere (-fno-inline-functions): what is declared inline (every class's one-line
# accessors, the library's templates) is inlined again, which leaves the program smaller
# (15 KB gzip) and quicker to start (fewer calls, and fewer functions for the browser to
# compile as they are first called). Copies and fills are WebAssembly's own instructions
# (bulk memory, in every browser that has its exceptions): emcc's C library for -Oz copies a
# byte at a time, and the page copies megabytes of art. Clang 14 warns on every coroutine of
# <experimental/coroutine>, and reads a routine that starts the next link of its chain as
# endless recursion; neither says anything about our code.
set(web_compile_options -Oz -finline-hint-functions -mbulk-memory -flto -fwasm-exceptions
    -fno-rtti)
target_compile_options(korvana_warnings INTERFACE -Wno-deprecated-experimental-coroutine
                       -Wno-infinite-recursion)
target_compile_options(korvana_platform PRIVATE ${web_compile_options})
target_compile_options(korvana_game PRIVATE ${web_compile_options})
# The art is painted as the page starts. The painter's inner loops run for every pixel: built
# for size, their small helpers stay calls and the art takes five times as long, so they are
# built for speed. emcc turns -Oz into -fno-inline-functions ahead of our -O2, which marks every
# function noinline: -finline-hint-functions lets the inline and in-class ones (the maths, the
# shapes' lambdas) be inlined again, for half the instructions of the home screen's drafts and
# 0.5 KB gzip (inlining everything would save little more and cost 3.4 KB). The art
# throws and catches no exceptions (only running out of memory could throw, which ends the page
# anyway), so it is built without their clean-up code: the art comes out smaller so than the
# painter alone built for size (1.4 KB gzip).
file(GLOB art_sources ${CMAKE_SOURCE_DIR}/src/assets/Art*.cpp)
set_source_files_properties(${art_sources} PROPERTIES COMPILE_OPTIONS "-fno-exceptions")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/assets/Painter.cpp PROPERTIES
  COMPILE_OPTIONS "-O2;-finline-hint-functions;-fno-exceptions")

# The window layer it shares with the desktop (platform/glfw), and the page's own. The desktop
# sharing stand-in writes files; the page shares through the browser instead. The page's sound
# goes straight to Web Audio (platform/web/WebAudio): Emscripten's OpenAL would be 6 KB more
# to download.
korvana_sources(WEB_BACKEND_SOURCES platform/gl platform/standins platform/glfw platform/web)
list(FILTER WEB_BACKEND_SOURCES EXCLUDE REGEX ".*/(standins/LocalSharing|glfw/OpenAlAudio)\\.cpp$")
list(APPEND WEB_BACKEND_SOURCES ${baked_font})
add_library(korvana_web_backend STATIC ${WEB_BACKEND_SOURCES})
target_link_libraries(korvana_web_backend PUBLIC korvana_platform PRIVATE korvana_warnings)
target_compile_options(korvana_web_backend PRIVATE ${web_compile_options})

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
# Recording runs (the page records every run) and playing them back.
set(replay_sources)
foreach(name Replay ReplayRecorder ProfileSnapshot)
  list(APPEND replay_sources ${CMAKE_SOURCE_DIR}/src/app/${name}.cpp)
endforeach()
add_executable(korvana
  ${WEB_APP_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/app/Game.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameRegistry.cpp
  ${CMAKE_SOURCE_DIR}/src/app/Buttons.cpp
  ${replay_sources}
  ${shipped_scene})
target_link_libraries(korvana PRIVATE korvana_game korvana_web_backend korvana_warnings)
target_compile_options(korvana PRIVATE ${web_compile_options})
target_compile_definitions(korvana PRIVATE
  KORVANA_VERSION="${PROJECT_VERSION}"
  KORVANA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(korvana PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(korvana PRIVATE
  -Oz -flto -fwasm-exceptions -mbulk-memory
  # The optimiser's passes again until they find nothing more (2 KB gzip).
  -sBINARYEN_EXTRA_PASSES=--converge
  -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
  -sINITIAL_MEMORY=64MB -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_korvana_state,_korvana_last_replay,_korvana_page_leaving
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # From the page: its canvas, the game's code compiled while it downloaded, and what to do
  # when the game stops (printing goes to the console as it does by default).
  -sINCOMING_MODULE_JS_API=canvas,instantiateWasm,onAbort
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  # The renderer asks for no WebGL extension and reads no errno: less runtime to download.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
  # Nor does it read any GL error or version text, and it hands WebGL its few small uniform
  # arrays as they are.
  -sGL_TRACK_ERRORS=0 -sGL_POOL_TEMP_BUFFERS=0 -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0
  -sSUPPORT_ERRNO=0
  --js-library=${CMAKE_SOURCE_DIR}/src/platform/web/glfw_additions.js)
set_property(TARGET korvana APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/web/glfw_additions.js)
# Emscripten only drops the spaces of its JavaScript; Terser shortens the names too (6 KB gzip).
add_custom_command(TARGET korvana POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${KORVANA_NODE} ${CMAKE_SOURCE_DIR}/tools/web/minify_js.mjs $<TARGET_FILE:korvana>
  COMMENT "Shortening the names in korvana.js")

# ---- replays under Node: the page's code with no window, for the cross-build replay test
add_executable(korvana_replay
  ${CMAKE_SOURCE_DIR}/src/app/web/node/ReplayTool.cpp
  ${CMAKE_SOURCE_DIR}/src/app/Game.cpp
  ${CMAKE_SOURCE_DIR}/src/app/GameRegistry.cpp
  ${CMAKE_SOURCE_DIR}/src/app/Buttons.cpp
  ${CMAKE_SOURCE_DIR}/src/app/Bot.cpp
  ${CMAKE_SOURCE_DIR}/src/app/ReplayPlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/VerifyReplay.cpp
  ${replay_sources}
  ${shipped_scene})
target_link_libraries(korvana_replay PRIVATE korvana_game korvana_warnings)
target_compile_options(korvana_replay PRIVATE ${web_compile_options})
target_compile_definitions(korvana_replay PRIVATE
  KORVANA_VERSION="${PROJECT_VERSION}"
  KORVANA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(korvana_replay PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_BINARY_DIR}/node)
target_link_options(korvana_replay PRIVATE
  -Oz -flto -fwasm-exceptions -mbulk-memory
  -sENVIRONMENT=node -sMODULARIZE=1 -sEXPORT_NAME=KorvanaReplay
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_korvana_verify,_korvana_bot_record
  -sEXPORTED_RUNTIME_METHODS=ccall)

# ---- the page's icons, painted by the game's own art at build time: a small program of the
# same code, run by Node on this machine
add_executable(korvana_paint_icons ${CMAKE_SOURCE_DIR}/tools/paint_icons.cpp)
target_link_libraries(korvana_paint_icons PRIVATE korvana_game korvana_warnings)
target_compile_options(korvana_paint_icons PRIVATE ${web_compile_options})
target_link_options(korvana_paint_icons PRIVATE
  -Oz -flto -fwasm-exceptions -mbulk-memory -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  # Node 18 and later have a fetch that cannot read files, which this Emscripten would try.
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(korvana_paint_icons PROPERTIES SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host)
set(icons ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${icons}/icon-192.png ${icons}/icon-512.png ${icons}/icon-maskable-512.png
         ${icons}/apple-touch-icon.png ${icons}/favicon-32.png
  COMMAND ${KORVANA_NODE} ${CMAKE_BINARY_DIR}/host/korvana_paint_icons.js ${icons}
  DEPENDS korvana_paint_icons
  COMMENT "Painting the page's icons")

# ---- the site: what a server hands out, in build/web/site/ (content-hashed names, a service
# worker, brotli and gzip copies beside each file)
set(site ${CMAKE_BINARY_DIR}/site)
set(page_sources index.html page.js manifest.webmanifest sw.js)
list(TRANSFORM page_sources PREPEND ${CMAKE_SOURCE_DIR}/web/)
add_custom_command(
  OUTPUT ${site}/index.html ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${KORVANA_NODE} ${CMAKE_SOURCE_DIR}/tools/web/build_site.mjs ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR}/web ${site}
  DEPENDS korvana ${icons}/icon-192.png ${page_sources}
          ${CMAKE_SOURCE_DIR}/tools/web/build_site.mjs ${CMAKE_SOURCE_DIR}/tools/web/minify_js.mjs
  COMMENT "Making the web site: hashed names, service worker, compressed copies")
add_custom_target(korvana_site ALL DEPENDS ${site}/index.html)
