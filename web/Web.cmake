# The browser build: the same engine and game compiled to WebAssembly by emscripten, with the
# navigation and preference backends of src/platform/web. Included from the top CMakeLists when
# the toolchain is emscripten's (scripts/web configures it).

# The host's /usr/include must stay out of reach (its glibc headers would shadow emscripten's
# libc), so the few header-only libraries the game needs are staged in a folder of their own.
set(BULWARK_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries are")
set(BULWARK_STAGED_INCLUDE ${CMAKE_BINARY_DIR}/staged-include)
file(MAKE_DIRECTORY ${BULWARK_STAGED_INCLUDE})
foreach(dir nlohmann stb)
  if(EXISTS ${BULWARK_HOST_INCLUDE}/${dir})
    file(COPY ${BULWARK_HOST_INCLUDE}/${dir} DESTINATION ${BULWARK_STAGED_INCLUDE})
  endif()
endforeach()
if(NOT EXISTS ${BULWARK_STAGED_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found under ${BULWARK_HOST_INCLUDE} (nlohmann-json3-dev)")
endif()

# Emscripten's CMake platform defines no whole-archive feature.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Without exceptions a content error would abort instead of being reported.
set(BULWARK_WEB_FLAGS -fwasm-exceptions)
add_compile_options(${BULWARK_WEB_FLAGS})
add_link_options(${BULWARK_WEB_FLAGS})

# Recast/Detour, SQLite, GLFW and EGL are native libraries: the browser gives its own instead, so
# every source that reaches them stays out: one that includes sqlite3.h or a recastnavigation
# header, or a header of ours whose source stays out (or that includes such a header). A source
# of the browser's own that says "Stands in for X.h in the browser build" replaces X.h's
# native source, and X.h itself stays usable.
set(BULWARK_NATIVE_ONLY "sqlite3\\.h|recastnavigation/|GLFW/|EGL/")
file(GLOB_RECURSE BULWARK_ALL_SOURCES ${BULWARK_ROOT}/src/*.cpp ${BULWARK_ROOT}/src/*.h
  ${BULWARK_ROOT}/tests/*.cpp ${BULWARK_ROOT}/tests/*.h)
list(FILTER BULWARK_ALL_SOURCES EXCLUDE REGEX "/src/(platform/web|app/web)/")
# The name a file is included by: relative to src/ or tests/.
function(bulwark_include_name file out)
  string(FIND "${file}" "${BULWARK_ROOT}/tests/" in_tests)
  if(in_tests EQUAL 0)
    file(RELATIVE_PATH name ${BULWARK_ROOT}/tests ${file})
  else()
    file(RELATIVE_PATH name ${BULWARK_ROOT}/src ${file})
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()
set(BULWARK_WEB_IMPLEMENTS)
file(GLOB BULWARK_WEB_OWN ${BULWARK_ROOT}/src/platform/web/*.cpp ${BULWARK_ROOT}/src/app/web/*.cpp)
foreach(source ${BULWARK_WEB_OWN})
  file(STRINGS ${source} stands REGEX "Stands in for [^ ]+\\.h in the browser build")
  foreach(line ${stands})
    string(REGEX REPLACE ".*Stands in for ([^ ]+\\.h) in the browser build.*" "\\1" header "${line}")
    list(APPEND BULWARK_WEB_IMPLEMENTS ${header})
  endforeach()
endforeach()
foreach(pass RANGE 6)
  foreach(file ${BULWARK_ALL_SOURCES})
    file(READ ${file} text)
    if(text MATCHES "#include [<\"](${BULWARK_NATIVE_ONLY})")
      bulwark_include_name(${file} name)
      string(REGEX REPLACE "\\.(cpp|h)$" ".h" name ${name})
      if(name IN_LIST BULWARK_WEB_IMPLEMENTS)
        continue()
      endif()
      string(REPLACE "." "\\." name ${name})
      string(FIND "${BULWARK_NATIVE_ONLY}|" "|${name}|" seen)
      if(seen EQUAL -1)
        set(BULWARK_NATIVE_ONLY "${BULWARK_NATIVE_ONLY}|${name}")
      endif()
    endif()
  endforeach()
endforeach()
function(bulwark_web_sources out)
  set(kept)
  foreach(source ${ARGN})
    file(READ ${source} text)
    bulwark_include_name(${source} name)
    string(REGEX REPLACE "\\.cpp$" ".h" plain ${name})
    string(REPLACE "." "\\." header ${plain})
    string(FIND "${BULWARK_NATIVE_ONLY}|" "|${header}|" own)
    if(NOT name MATCHES "^(platform|app)/web/" AND plain IN_LIST BULWARK_WEB_IMPLEMENTS)
      set(own 0)  # a browser source stands in for it
    endif()
    if(own EQUAL -1 AND NOT text MATCHES "#include [<\"](${BULWARK_NATIVE_ONLY})")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()
bulwark_web_sources(BULWARK_PLATFORM_SOURCES ${BULWARK_PLATFORM_SOURCES})
bulwark_web_sources(BULWARK_GAME_SOURCES ${BULWARK_GAME_SOURCES})
file(GLOB BULWARK_WEB_SOURCES CONFIGURE_DEPENDS ${BULWARK_ROOT}/src/platform/web/*.cpp)

add_library(bulwark_platform STATIC ${BULWARK_PLATFORM_SOURCES} ${BULWARK_WEB_SOURCES})
target_include_directories(bulwark_platform PUBLIC ${BULWARK_ROOT}/src)
target_include_directories(bulwark_platform SYSTEM PUBLIC ${BULWARK_STAGED_INCLUDE})
target_compile_options(bulwark_platform PRIVATE ${BULWARK_WARNINGS})
# Content is preloaded at /content in the module's file system.
target_compile_definitions(bulwark_platform PUBLIC BULWARK_SOURCE_DIR="/" BULWARK_WEB=1)

add_library(bulwark_game STATIC ${BULWARK_GAME_SOURCES})
target_compile_options(bulwark_game PRIVATE ${BULWARK_WARNINGS})
target_link_libraries(bulwark_game PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,bulwark_platform>")

file(GLOB BULWARK_APP_SOURCES CONFIGURE_DEPENDS ${BULWARK_ROOT}/src/app/*.cpp ${BULWARK_ROOT}/src/app/web/*.cpp)
list(REMOVE_ITEM BULWARK_APP_SOURCES ${BULWARK_ROOT}/src/app/main.cpp)
list(FILTER BULWARK_APP_SOURCES EXCLUDE REGEX "/src/app/web/WebMain.cpp$")
bulwark_web_sources(BULWARK_APP_SOURCES ${BULWARK_APP_SOURCES})

add_library(bulwark_app STATIC ${BULWARK_APP_SOURCES})
target_compile_options(bulwark_app PRIVATE ${BULWARK_WARNINGS})
target_link_libraries(bulwark_app PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,bulwark_game>")

# One module for the page and for node: web/src/*.js run inside it (navigation, preferences),
# the loader hands it the recast module and its arguments.
set(BULWARK_WEB_JS ${BULWARK_ROOT}/web/src/nav.js ${BULWARK_ROOT}/web/src/prefs.js)
set(BULWARK_WEB_LINK
  -sMODULARIZE=1 -sEXPORT_NAME=createBulwark -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS,UTF8ToString,allocateUTF8] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_bulwark_pointer,_bulwark_set_paused,_bulwark_resize,_bulwark_export_progress,_bulwark_import_progress]
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "SHELL:--preload-file ${BULWARK_ROOT}/content@/content")
# The UI's font, where the renderer looks for it (once the build has a renderer).
set(BULWARK_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS ${BULWARK_ROOT}/src/platform/render/Renderer.h AND EXISTS ${BULWARK_WEB_FONT})
  list(APPEND BULWARK_WEB_LINK "SHELL:--preload-file ${BULWARK_WEB_FONT}@${BULWARK_WEB_FONT}")
endif()
foreach(js ${BULWARK_WEB_JS})
  list(APPEND BULWARK_WEB_LINK "SHELL:--pre-js ${js}")
endforeach()

add_executable(bulwark ${BULWARK_ROOT}/src/app/web/WebMain.cpp)
target_compile_options(bulwark PRIVATE ${BULWARK_WARNINGS})
target_link_libraries(bulwark PRIVATE bulwark_app)
target_link_options(bulwark PRIVATE ${BULWARK_WEB_LINK})
set_target_properties(bulwark PROPERTIES SUFFIX ".js" LINK_DEPENDS "${BULWARK_WEB_JS}")

# The test suite as WebAssembly, run in node through web/run-node.mjs: every test that needs no
# native-only backend (SQLite, Recast/Detour) or second process. Built on request only:
# cmake --build build-web --target bulwark_web_tests.
if(BULWARK_TESTS)
  set(BULWARK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")
  add_library(bulwark_web_gtest STATIC EXCLUDE_FROM_ALL
    ${BULWARK_GTEST_SOURCE}/googletest/src/gtest-all.cc ${BULWARK_GTEST_SOURCE}/googlemock/src/gmock-all.cc
    ${BULWARK_GTEST_SOURCE}/googlemock/src/gmock_main.cc)
  target_include_directories(bulwark_web_gtest SYSTEM PUBLIC
    ${BULWARK_GTEST_SOURCE}/googletest/include ${BULWARK_GTEST_SOURCE}/googlemock/include)
  target_include_directories(bulwark_web_gtest PRIVATE ${BULWARK_GTEST_SOURCE}/googletest ${BULWARK_GTEST_SOURCE}/googlemock)

  # Tests of the native backends, of the window, and death tests (a second process), run
  # natively only.
  file(GLOB_RECURSE BULWARK_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${BULWARK_ROOT}/tests/*.cpp)
  bulwark_web_sources(BULWARK_WEB_TEST_SOURCES ${BULWARK_WEB_TEST_SOURCES})
  set(BULWARK_WEB_TESTS_KEPT)
  foreach(source ${BULWARK_WEB_TEST_SOURCES})
    file(READ ${source} text)
    if(NOT text MATCHES "BulwarkProcess|BULWARK_EXE|WindowSession|_DEATH\\(")
      list(APPEND BULWARK_WEB_TESTS_KEPT ${source})
    endif()
  endforeach()
  set(BULWARK_WEB_TEST_SOURCES ${BULWARK_WEB_TESTS_KEPT})
  add_executable(bulwark_web_tests EXCLUDE_FROM_ALL ${BULWARK_WEB_TEST_SOURCES})
  target_include_directories(bulwark_web_tests PRIVATE ${BULWARK_ROOT}/tests)
  target_compile_options(bulwark_web_tests PRIVATE ${BULWARK_WARNINGS})
  target_link_libraries(bulwark_web_tests PRIVATE bulwark_app bulwark_web_gtest)
  target_link_options(bulwark_web_tests PRIVATE ${BULWARK_WEB_LINK})
  set_target_properties(bulwark_web_tests PROPERTIES SUFFIX ".js" LINK_DEPENDS "${BULWARK_WEB_JS}")
endif()

# The frame-cost program (bench/web), built on request: cmake --build build-web --target bulwark_web_bench.
add_executable(bulwark_web_bench EXCLUDE_FROM_ALL ${BULWARK_ROOT}/bench/web/WebSiegeFrames.cpp)
target_compile_options(bulwark_web_bench PRIVATE ${BULWARK_WARNINGS})
target_link_libraries(bulwark_web_bench PRIVATE bulwark_app)
target_link_options(bulwark_web_bench PRIVATE ${BULWARK_WEB_LINK})
set_target_properties(bulwark_web_bench PROPERTIES SUFFIX ".js" LINK_DEPENDS "${BULWARK_WEB_JS}")
