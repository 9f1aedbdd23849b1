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
target_link_libraries(trilane_headless PUBLIC trilane_content trilane_net)

# main() and the command line, compiled once for both programs.
add_library(trilane_app_common OBJECT ${PROJECT_SOURCE_DIR}/apps/main.cpp ${PROJECT_SOURCE_DIR}/apps/desktop_main.cpp)
target_compile_definitions(trilane_app_common PRIVATE TRILANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(trilane_app_common PUBLIC trilane_headless)

add_executable(trilane-headless ${PROJECT_SOURCE_DIR}/apps/desktop_windowed.cpp)
target_link_libraries(trilane-headless PRIVATE trilane_app_common trilane_headless)
# One file (this node cannot fetch a .wasm beside it), the real file system, exit codes kept.
target_link_options(trilane-headless PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1
                    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The page's game: the renderer (with the ad overlay), the OpenAL sound output and platform/web.
trilane_layer(trilane_render render)
target_include_directories(trilane_render SYSTEM PUBLIC /usr/include/stb)
target_link_libraries(trilane_render PUBLIC trilane_engine)
file(GLOB web_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/*.cpp)
list(REMOVE_ITEM web_srcs ${PROJECT_SOURCE_DIR}/platform/web/node_network.cpp)
add_library(trilane_web STATIC ${web_srcs} ${PROJECT_SOURCE_DIR}/platform/openal/openal_output.cpp)
target_include_directories(trilane_web PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(trilane_web PUBLIC trilane_render trilane_headless)
target_compile_definitions(trilane_web PUBLIC TRILANE_HAVE_WEB=1)

add_executable(trilane ${PROJECT_SOURCE_DIR}/apps/web_main.cpp)
target_link_libraries(trilane PRIVATE trilane_app_common trilane_web)
target_link_options(trilane PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_trilane_dump,_trilane_ad_close_point,_trilane_page_hidden,_trilane_page_leaving,_trilane_run_playing,_trilane_storage_kept,_trilane_import_chosen
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
  # SHELL: keeps each flag with its file (CMake drops a repeated option word otherwise).
  "SHELL:--embed-file ${TRILANE_FONT}@${TRILANE_FONT}"
  "SHELL:--embed-file ${TRILANE_DISPLAY_FONT}@${TRILANE_DISPLAY_FONT}")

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
