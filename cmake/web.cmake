# The browser build, made with Emscripten (emcmake cmake -S . -B build-web; make web):
#   trilane.js + trilane.wasm  the game for the page (web/index.html loads it)
#   trilane-headless.js        the headless runner for node, in one file
# No threads, no downloads: Emscripten's own GLFW-free html5, WebGL 1, OpenAL and IDBFS only.

set(TRILANE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(TRILANE_DISPLAY_FONT /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)

# Under node the headless runner's network reads the interfaces and makes no web requests.
add_library(trilane_net STATIC ${PROJECT_SOURCE_DIR}/platform/web/node_network.cpp)
target_include_directories(trilane_net PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(trilane_net PUBLIC trilane_engine)
trilane_layer(trilane_headless platform/headless)
set_target_properties(trilane_headless PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
target_link_libraries(trilane_headless PUBLIC trilane_content trilane_net)

# main() and the command line, compiled once for both programs.
add_library(trilane_app_common OBJECT ${PROJECT_SOURCE_DIR}/apps/main.cpp)
target_compile_definitions(trilane_app_common PRIVATE TRILANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(trilane_app_common PUBLIC trilane_headless)

add_executable(trilane-headless ${PROJECT_SOURCE_DIR}/apps/no_window.cpp)
target_link_libraries(trilane-headless PRIVATE trilane_app_common trilane_headless)
# One file (this node cannot fetch a .wasm beside it), the real file system, exit codes kept.
target_link_options(trilane-headless PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The page's game: the renderer (with the ad overlay), the OpenAL sound output and platform/web.
trilane_layer(trilane_render render)
set_target_properties(trilane_render PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
target_include_directories(trilane_render SYSTEM PUBLIC /usr/include/stb)
target_link_libraries(trilane_render PUBLIC trilane_engine)
# The page reads its faces baked at build time (metrics, kerning and the glyph atlas: a fraction
# of the fonts' download and no atlas to bake at start-up), made under node by tools/fonts.
target_compile_definitions(trilane_render PUBLIC TRILANE_FONT_DIR="/fonts")
add_executable(trilane_bake_font ${PROJECT_SOURCE_DIR}/tools/fonts/bake_font.cpp)
target_link_libraries(trilane_bake_font PRIVATE trilane_render)
target_link_options(trilane_bake_font PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
# Plain node: the toolchain's emulator line asks for flags this node no longer takes.
find_program(TRILANE_NODE node REQUIRED)
set(baked_fonts ${PROJECT_BINARY_DIR}/fonts/DejaVuSans.font ${PROJECT_BINARY_DIR}/fonts/Quicksand-Bold.font)
add_custom_command(
  OUTPUT ${baked_fonts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
  COMMAND ${TRILANE_NODE} $<TARGET_FILE:trilane_bake_font> ${TRILANE_FONT} ${PROJECT_BINARY_DIR}/fonts/DejaVuSans.font
          ${TRILANE_DISPLAY_FONT} ${PROJECT_BINARY_DIR}/fonts/Quicksand-Bold.font
  DEPENDS trilane_bake_font ${TRILANE_FONT} ${TRILANE_DISPLAY_FONT}
  COMMENT "Baking the page's fonts")
add_custom_target(trilane_baked_fonts DEPENDS ${baked_fonts})
file(GLOB web_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/*.cpp)
list(REMOVE_ITEM web_srcs ${PROJECT_SOURCE_DIR}/platform/web/node_network.cpp)
file(GLOB overlay_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/overlay/*.cpp)
add_library(trilane_web STATIC ${web_srcs} ${overlay_srcs} ${PROJECT_SOURCE_DIR}/platform/openal/openal_output.cpp)
target_include_directories(trilane_web PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(trilane_web PUBLIC trilane_render trilane_headless)
target_compile_definitions(trilane_web PUBLIC TRILANE_HAVE_WEB=1)

add_executable(trilane ${PROJECT_SOURCE_DIR}/apps/web_main.cpp)
target_link_libraries(trilane PRIVATE trilane_app_common trilane_web)
target_link_options(trilane PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_trilane_dump,_trilane_ad_close_point,_trilane_page_hidden,_trilane_page_leaving,_trilane_run_playing,_trilane_storage_kept,_trilane_import_chosen,_trilane_replay_chosen
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
  # The small allocator: the game allocates little once it runs, and its code is 3 KiB smaller.
  -sMALLOC=emmalloc
  # SHELL: keeps each flag with its file (CMake drops a repeated option word otherwise).
  "SHELL:--embed-file ${PROJECT_BINARY_DIR}/fonts/DejaVuSans.font@/fonts/DejaVuSans.font"
  "SHELL:--embed-file ${PROJECT_BINARY_DIR}/fonts/Quicksand-Bold.font@/fonts/Quicksand-Bold.font")
add_dependencies(trilane trilane_baked_fonts)
set_property(TARGET trilane APPEND PROPERTY LINK_DEPENDS ${baked_fonts})

# The site around it (build-web/site/): index.html, trilane.js + .wasm, the manifest, the service
# worker (keyed by this build) and the icons. The icons come from the native icon painter (make web builds it).
set(TRILANE_WEB_ICON_DIR "" CACHE PATH "Where the native build painted the icons (trilane-SIZE.png)")
set(TRILANE_WEB_SHOT_DIR "" CACHE PATH "The install sheet's screenshots (shot-narrow.png, shot-wide.png)")
add_custom_target(trilane_page ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/platform/web/page -DBIN=${PROJECT_BINARY_DIR}
          -DOUT=${PROJECT_BINARY_DIR}/site -DICONS=${TRILANE_WEB_ICON_DIR}
          -DSHOTS=${TRILANE_WEB_SHOT_DIR} -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS trilane
  COMMENT "Writing the page, its manifest and service worker")
