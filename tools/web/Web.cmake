# The browser build (preset "web", through emscripten): the engine, the game and the page's
# platform compiled to WebAssembly, and the static site that serves them, in build/web/site/.
# No SDL, no tests, no benchmarks, no desktop tools.

pd_sources(WEB_SOURCES src/engine/platform/web)
add_library(pd_web STATIC ${WEB_SOURCES})
target_compile_options(pd_web PRIVATE ${PD_WARNINGS})
target_link_libraries(pd_web PUBLIC pd_platform)

set(PD_SITE "${CMAKE_BINARY_DIR}/site")
file(MAKE_DIRECTORY "${PD_SITE}")

add_executable(partydoor src/main_web.cpp)
target_compile_options(partydoor PRIVATE ${PD_WARNINGS})
target_link_libraries(partydoor PRIVATE pd_game pd_headless pd_web)
set_target_properties(partydoor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PD_SITE}")
# The page's side of the platform and of the entry point: plain JavaScript files, one beside each
# C++ file that calls into the page, linked in as emscripten's JavaScript libraries.
file(GLOB PD_WEB_JS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/engine/platform/web/*.js")
list(APPEND PD_WEB_JS "${CMAKE_SOURCE_DIR}/src/main_web.js")
foreach(library IN LISTS PD_WEB_JS)
  target_link_options(partydoor PRIVATE "SHELL:--js-library ${library}")
endforeach()
set_property(TARGET partydoor APPEND PROPERTY LINK_DEPENDS ${PD_WEB_JS})
target_link_options(partydoor PRIVATE
  -fwasm-exceptions
  -sMODULARIZE=1
  -sEXPORT_NAME=PartyDoorModule
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_pd_dump,_pd_canvas_area,_pd_run_script,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8")

# The content pack (every text file the game reads, and the list of what the site serves by
# address with each sound's length) and the served files themselves, made by a small program of
# ours run under node with the real file system, once the content passes the game's check.
add_executable(partydoor_pack tools/web/pack.cpp)
target_compile_options(partydoor_pack PRIVATE ${PD_WARNINGS})
target_link_libraries(partydoor_pack PRIVATE pd_game pd_platform)
target_link_options(partydoor_pack PRIVATE -fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1
                                          -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
find_program(PD_NODE node REQUIRED)
file(GLOB_RECURSE PD_CONTENT CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
add_custom_command(
  OUTPUT "${PD_SITE}/content.pack"
  COMMAND "${PD_NODE}" "$<TARGET_FILE:partydoor_pack>" "${CMAKE_SOURCE_DIR}/content"
          "${PD_SITE}/content.pack" "${PD_SITE}/content"
  DEPENDS partydoor_pack ${PD_CONTENT}
  COMMENT "Packing the content for the site")

# The game's fonts (DejaVu Sans and its bold, from Debian's fonts-dejavu-core), cut down to the
# letters the game needs when fontTools is there (tools/web/fonts.sh), and the page.
set(PD_FONTS "${PD_SITE}/DejaVuSans.ttf" "${PD_SITE}/DejaVuSans-Bold.ttf")
add_custom_command(
  OUTPUT ${PD_FONTS}
  COMMAND "${CMAKE_SOURCE_DIR}/tools/web/fonts.sh" "${CMAKE_SOURCE_DIR}/content" "${PD_SITE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/fonts.sh" ${PD_CONTENT}
  COMMENT "Putting the fonts into the site")
set(PD_PAGE_OUTPUTS)
foreach(name index.html partydoor-page.js partydoor-offline.js manifest.webmanifest)
  add_custom_command(
    OUTPUT "${PD_SITE}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/tools/web/page/${name}"
            "${PD_SITE}/${name}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/page/${name}")
  list(APPEND PD_PAGE_OUTPUTS "${PD_SITE}/${name}")
endforeach()
# The home-screen icons, drawn from the game's own art (tools/web/icons.sh).
set(PD_ICONS "${PD_SITE}/icon-192.png" "${PD_SITE}/icon-512.png" "${PD_SITE}/icon-maskable-512.png")
add_custom_command(
  OUTPUT ${PD_ICONS}
  COMMAND "${CMAKE_SOURCE_DIR}/tools/web/icons.sh" "${CMAKE_SOURCE_DIR}/content" "${PD_SITE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/icons.sh"
          "${CMAKE_SOURCE_DIR}/content/pictures/gameplay/background.svg"
  COMMENT "Drawing the home-screen icons")
# Last, the service worker, stamped with a digest of everything above (tools/web/offline.mjs).
add_custom_command(
  OUTPUT "${PD_SITE}/sw.js"
  COMMAND "${PD_NODE}" "${CMAKE_SOURCE_DIR}/tools/web/offline.mjs" "${PD_SITE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/offline.mjs" "${CMAKE_SOURCE_DIR}/tools/web/page/sw.js"
          "${PD_SITE}/content.pack" ${PD_FONTS} ${PD_PAGE_OUTPUTS} ${PD_ICONS} partydoor
          ${PD_CONTENT}
  COMMENT "Stamping the site's service worker")
add_custom_target(site ALL DEPENDS "${PD_SITE}/content.pack" ${PD_FONTS} ${PD_PAGE_OUTPUTS}
                               ${PD_ICONS} "${PD_SITE}/sw.js" partydoor)
