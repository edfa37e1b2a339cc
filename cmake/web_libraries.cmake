# The browser build's libraries under the names the desktop build finds them by: the header-only
# ones from Debian's packages (only their own folders, never the whole system include folder,
# whose C library is not the browser's), and SDL2, Dear ImGui, SQLite and stb as tools/web-libs
# built them with emcc from Debian's source packages.
set(TWINFLIP_WEB_LIBS "" CACHE PATH "The folder tools/web-libs prints")
if(NOT IS_DIRECTORY "${TWINFLIP_WEB_LIBS}/sdl2")
  message(FATAL_ERROR "TWINFLIP_WEB_LIBS must name the folder tools/web-libs prints (configure through tools/build-web)")
endif()

set(TWINFLIP_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir fmt glm nlohmann)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps")
  endif()
  file(MAKE_DIRECTORY ${TWINFLIP_WEB_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${TWINFLIP_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

function(twinflip_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;FIRST_INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  string(MAKE_C_IDENTIFIER "web_${target}" library)
  add_library(${library} INTERFACE)
  target_include_directories(${library} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_include_directories(${library} INTERFACE ${ARG_FIRST_INCLUDES})
  target_link_libraries(${library} INTERFACE ${ARG_LIBS})
  target_compile_definitions(${library} INTERFACE ${ARG_DEFINES})
  target_link_options(${library} INTERFACE ${ARG_OPTIONS})
  add_library(${target} ALIAS ${library})
endfunction()

set(libs ${TWINFLIP_WEB_LIBS})
twinflip_web_library(fmt::fmt INCLUDES ${TWINFLIP_WEB_HEADERS} DEFINES FMT_HEADER_ONLY)
twinflip_web_library(PkgConfig::GLM INCLUDES ${TWINFLIP_WEB_HEADERS})
twinflip_web_library(nlohmann_json::nlohmann_json INCLUDES ${TWINFLIP_WEB_HEADERS})
twinflip_web_library(PkgConfig::STB INCLUDES ${libs}/stb/include ${libs}/stb/include/stb LIBS ${libs}/stb/lib/libstb.a)
twinflip_web_library(SQLite::SQLite3 INCLUDES ${libs}/sqlite3/include LIBS ${libs}/sqlite3/lib/libsqlite3.a)
# Ahead of the older SDL headers that emcc puts on every system include path.
twinflip_web_library(SDL2::SDL2 FIRST_INCLUDES ${libs}/sdl2/include/SDL2 LIBS ${libs}/sdl2/lib/libSDL2.a)
twinflip_web_library(PkgConfig::IMGUI INCLUDES ${libs}/imgui/include/imgui LIBS ${libs}/imgui/lib/libimgui.a PkgConfig::STB)
# WebGL 2 is the GLES 3.0 the renderer is written for; OpenAL plays through Web Audio.
twinflip_web_library(OpenGL::GL OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(OPENAL_LIBRARY openal)
set(OPENAL_INCLUDE_DIR "")
# The content loader catches the JSON reader's exceptions; the browser build must too.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
