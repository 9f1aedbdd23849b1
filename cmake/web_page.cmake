# Writes the site: the page's files, and only those, in a folder of their own (build-web/site/),
# ready to copy to any static host: index.html, trilane.js + trilane.wasm, the manifest with the
# icons and the install sheet's screenshots, and the service worker whose cache is named after a
# hash of this build's files.
#   cmake -DSRC=page-folder -DBIN=build-web -DOUT=build-web/site -DICONS=icon-folder
#         [-DSHOTS=screenshot-folder] -P web_page.cmake
cmake_minimum_required(VERSION 3.25)  # new rules: "@name@" in a string is plain text
set(sizes 48 192 512)
set(maskable 512)
if(NOT ICONS OR NOT EXISTS ${ICONS}/trilane-512.png OR NOT EXISTS ${ICONS}/trilane-maskable-${maskable}.png)
  message(FATAL_ERROR "web page: no icons in '${ICONS}' (make web paints them with the native build)")
endif()
file(MAKE_DIRECTORY ${OUT}/icons)
file(COPY_FILE ${BIN}/trilane.js ${OUT}/trilane.js ONLY_IF_DIFFERENT)
file(COPY_FILE ${BIN}/trilane.wasm ${OUT}/trilane.wasm ONLY_IF_DIFFERENT)

set(files index.html manifest.webmanifest trilane.js trilane.wasm)
set(icon_entries)
foreach(size ${sizes})
  file(COPY_FILE ${ICONS}/trilane-${size}.png ${OUT}/icons/trilane-${size}.png ONLY_IF_DIFFERENT)
  list(APPEND icon_entries "    {\"src\": \"icons/trilane-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\"}")
  list(APPEND files icons/trilane-${size}.png)
endforeach()
file(COPY_FILE ${ICONS}/trilane-maskable-${maskable}.png ${OUT}/icons/trilane-maskable-${maskable}.png ONLY_IF_DIFFERENT)
list(APPEND icon_entries "    {\"src\": \"icons/trilane-maskable-${maskable}.png\", \"sizes\": \"${maskable}x${maskable}\", \"type\": \"image/png\", \"purpose\": \"maskable\"}")
list(APPEND files icons/trilane-maskable-${maskable}.png)
list(JOIN icon_entries ",\n" ICONS_JSON)

# The install sheet's pictures, taken by the game's own --screenshot (make web): shot-narrow.png
# for phones, shot-wide.png for wide screens. A build without them has none in its manifest.
set(shot_entries)
foreach(shot narrow wide)
  if(SHOTS AND EXISTS ${SHOTS}/shot-${shot}.png)
    file(MAKE_DIRECTORY ${OUT}/shots)
    file(COPY_FILE ${SHOTS}/shot-${shot}.png ${OUT}/shots/shot-${shot}.png ONLY_IF_DIFFERENT)
    if(shot STREQUAL narrow)
      set(dims 540x960)
    else()
      set(dims 1280x720)
    endif()
    list(APPEND shot_entries "    {\"src\": \"shots/shot-${shot}.png\", \"sizes\": \"${dims}\", \"type\": \"image/png\", \"form_factor\": \"${shot}\"}")
  endif()
endforeach()
list(JOIN shot_entries ",\n" SHOTS_JSON)

file(COPY_FILE ${SRC}/index.html ${OUT}/index.html ONLY_IF_DIFFERENT)
file(READ ${SRC}/manifest.webmanifest manifest)
string(REPLACE "@ICONS@" "${ICONS_JSON}" manifest "${manifest}")
string(REPLACE "@SHOTS@" "${SHOTS_JSON}" manifest "${manifest}")
file(WRITE ${OUT}/manifest.webmanifest "${manifest}")

set(all "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND all "${f}:${h}\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING ${build} 0 16 build)
set(quoted "'./'")
foreach(f ${files})
  if(NOT f STREQUAL "index.html")  # the same file as './', kept under both names by the worker
    string(APPEND quoted ", '${f}'")
  endif()
endforeach()
file(READ ${SRC}/sw.js sw)
string(REPLACE "@BUILD@" "${build}" sw "${sw}")
string(REPLACE "@FILES@" "${quoted}" sw "${sw}")
file(WRITE ${OUT}/sw.js "${sw}")
file(WRITE ${OUT}/build-id.txt "${build}\n")
