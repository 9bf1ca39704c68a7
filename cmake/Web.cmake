# The browser build: the same core compiled with Debian's emscripten (`make web`).
# Its sysroot has no spdlog, fmt, glm, nlohmann-json or CLI11, which are header libraries in
# Debian: a folder that links only their headers stands in, since the rest of /usr/include would
# shadow the sysroot's own C library.
set(QM_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${QM_WEB_INCLUDE})
foreach(dir spdlog fmt nlohmann glm CLI)
  file(CREATE_LINK /usr/include/${dir} ${QM_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# The coroutine names come from std::experimental there (platform/Coroutine.h); the core throws
# and catches in a few places (bad stored text, a failed routine), so exceptions stay on.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(GLM_FORCE_XYZW_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# The record on disk (SQLite, libsodium) is the desktop's; the page keeps its own (app/web/).
file(GLOB_RECURSE QM_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM QM_CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/SqlitePrefs.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/DataFolder.cpp)
add_library(quellmark_core STATIC ${QM_CORE_SOURCES})
target_include_directories(quellmark_core PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_include_directories(quellmark_core SYSTEM PUBLIC ${QM_WEB_INCLUDE})

# The simulator under node, to check that a battle runs the same as on the desktop.
file(GLOB QM_WEB_SIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/sim/*.cpp)
list(REMOVE_ITEM QM_WEB_SIM_SOURCES ${CMAKE_SOURCE_DIR}/app/sim/RecordOptions.cpp)
add_executable(quellmark_sim ${QM_WEB_SIM_SOURCES} ${CMAKE_SOURCE_DIR}/app/web/main/SimMain.cpp)
target_include_directories(quellmark_sim PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(quellmark_sim PRIVATE quellmark_core)
# Node only, the file system is the machine's (for --trace FILE), and the module loads at once.
target_link_options(quellmark_sim PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# The page: the game with the shared draw list, drawn on the page's canvas.
file(GLOB_RECURSE QM_DRAW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/draw/*.cpp)
add_library(quellmark_draw STATIC ${QM_DRAW_SOURCES})
target_include_directories(quellmark_draw PUBLIC ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(quellmark_draw PUBLIC quellmark_core)

# The game session and the front-ends' shared parts, but the desktop's record file.
file(GLOB QM_WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp
  ${CMAKE_SOURCE_DIR}/app/session/*.cpp ${CMAKE_SOURCE_DIR}/app/frontend/*.cpp
  ${CMAKE_SOURCE_DIR}/app/web/main/WebAudioPlayer.cpp ${CMAKE_SOURCE_DIR}/app/web/main/CanvasTextMeasure.cpp)
list(REMOVE_ITEM QM_WEB_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/app/session/DataFolderRecord.cpp)
add_library(quellmark_page_objects OBJECT ${QM_WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/app/web/main/PageMain.cpp
  ${CMAKE_SOURCE_DIR}/app/record/RecordTransfer.cpp ${CMAKE_SOURCE_DIR}/app/sim/TraceRecorder.cpp)
target_link_libraries(quellmark_page_objects PUBLIC quellmark_draw)
# The page as it ships (site/), and the page its browser tests play (site-test/): the same module
# with the tests' probe and stepping (app/web/test/) beside it, never part of the one that ships.
add_executable(quellmark_page $<TARGET_OBJECTS:quellmark_page_objects>)
add_executable(quellmark_page_test $<TARGET_OBJECTS:quellmark_page_objects>
  ${CMAKE_SOURCE_DIR}/app/web/test/PageTestHooks.cpp)
target_include_directories(quellmark_page_test PRIVATE ${CMAKE_SOURCE_DIR}/app)
foreach(target quellmark_page quellmark_page_test)
  target_link_libraries(${target} PRIVATE quellmark_draw)
  target_link_options(${target} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    "-sEXPORTED_FUNCTIONS=['_malloc','_free']")
endforeach()
# Each module is built into a folder of its own, the page's other files are staged once, and
# build-site.mjs lays out each served folder from the two.
set(QM_STAGE ${CMAKE_BINARY_DIR}/site-stage)
set(QM_SITE ${CMAKE_BINARY_DIR}/site)
set(QM_TEST_SITE ${CMAKE_BINARY_DIR}/site-test)
set_target_properties(quellmark_page PROPERTIES OUTPUT_NAME quellmark RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/module)
set_target_properties(quellmark_page_test PROPERTIES OUTPUT_NAME quellmark
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/module-test)

set(QM_SITE_FILES index.html quellmark-page.js sw.js manifest.webmanifest icon.svg)
set(QM_STAGE_OUTPUTS)
foreach(name ${QM_SITE_FILES})
  add_custom_command(OUTPUT ${QM_STAGE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/site/${name} ${QM_STAGE}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/app/web/site/${name})
  list(APPEND QM_STAGE_OUTPUTS ${QM_STAGE}/${name})
endforeach()

# The icons a phone asks for, from the one drawing (Debian's librsvg2-bin): the full-bleed ones fill
# the corners with the icon's ground, for launchers that cut their own shape.
find_program(QM_RSVG rsvg-convert REQUIRED)
set(QM_ICON ${CMAKE_SOURCE_DIR}/app/web/site/icon.svg)
foreach(icon "192;icon-192.png;" "512;icon-512.png;" "512;icon-maskable-512.png;#1c2440" "180;apple-touch-icon.png;#1c2440")
  list(GET icon 0 size)
  list(GET icon 1 name)
  list(GET icon 2 ground)
  set(fill)
  if(ground)
    set(fill --background-color=${ground})
  endif()
  add_custom_command(OUTPUT ${QM_STAGE}/${name}
    COMMAND ${QM_RSVG} -w ${size} -h ${size} ${fill} -o ${QM_STAGE}/${name} ${QM_ICON} DEPENDS ${QM_ICON})
  list(APPEND QM_STAGE_OUTPUTS ${QM_STAGE}/${name})
endforeach()

# The Nanum font (Debian's fonts-nanum) cut by Debian's fonttools: the characters of the game's own
# texts first, the rest in files fetched when a text needs them (subset-font.py). The characters
# are gathered at every build, the font cut again only when they change.
find_program(QM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(QM_NANUM /usr/share/fonts/truetype/nanum/NanumGothic.ttf)
set(QM_SUBSET_FONT ${CMAKE_SOURCE_DIR}/app/web/tools/subset-font.py)
file(GLOB_RECURSE QM_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
list(APPEND QM_TEXT_SOURCES ${CMAKE_SOURCE_DIR}/app/web/site/quellmark-page.js ${CMAKE_SOURCE_DIR}/app/web/site/index.html)
set(QM_FONT_CHARS ${CMAKE_BINARY_DIR}/font-characters.txt)
add_custom_command(OUTPUT ${QM_FONT_CHARS}
  COMMAND ${QM_PYTHON3} ${QM_SUBSET_FONT} --chars ${QM_FONT_CHARS} ${QM_TEXT_SOURCES}
  DEPENDS ${QM_TEXT_SOURCES} ${QM_SUBSET_FONT})
add_custom_command(OUTPUT ${QM_STAGE}/fonts/fonts.json
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QM_STAGE}/fonts
  COMMAND ${QM_PYTHON3} ${QM_SUBSET_FONT} ${QM_NANUM} ${QM_STAGE}/fonts ${QM_FONT_CHARS}
  DEPENDS ${QM_FONT_CHARS} ${QM_NANUM} ${QM_SUBSET_FONT})
list(APPEND QM_STAGE_OUTPUTS ${QM_STAGE}/fonts/fonts.json)

# The served folders, laid out anew from the staged files and their module each time one changes.
set(QM_BUILD_SITE ${CMAKE_SOURCE_DIR}/app/web/tools/build-site.mjs)
foreach(kind site test_site)
  if(kind STREQUAL site)
    set(served ${QM_SITE})
    set(target quellmark_page)
  else()
    set(served ${QM_TEST_SITE})
    set(target quellmark_page_test)
  endif()
  add_custom_command(OUTPUT ${served}/index.html
    COMMAND node ${QM_BUILD_SITE} ${QM_STAGE} $<TARGET_FILE_DIR:${target}> ${served}
    DEPENDS ${QM_STAGE_OUTPUTS} ${QM_BUILD_SITE} ${target} $<TARGET_FILE:${target}>)
endforeach()
add_custom_target(quellmark_site ALL DEPENDS ${QM_SITE}/index.html)
add_custom_target(quellmark_test_site ALL DEPENDS ${QM_TEST_SITE}/index.html)
