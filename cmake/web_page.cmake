# The game as a web page: the browser backend beside the SDL one, and the page's program
# (twinflip.js and twinflip.wasm); tools/build-web puts them in build/web with the page around
# them and the content packs.
file(GLOB TWINFLIP_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(twinflip_web STATIC ${TWINFLIP_WEB_SOURCES})
target_include_directories(twinflip_web PUBLIC src)
target_compile_options(twinflip_web PRIVATE ${TWINFLIP_WARNINGS})
target_link_libraries(twinflip_web PUBLIC twinflip_sdl PRIVATE SDL2::SDL2)
set(TWINFLIP_WEB_JS_LIBRARIES ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/web_page.js
    ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/browser_store.js
    ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/page_keyboard.js)
foreach(library ${TWINFLIP_WEB_JS_LIBRARIES})
  target_link_options(twinflip_web INTERFACE "SHELL:--js-library ${library}")
endforeach()

file(GLOB TWINFLIP_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/web/*.cpp)
list(FILTER TWINFLIP_APP_SOURCES EXCLUDE REGEX "src/app/main\\.cpp$")
add_executable(twinflip ${TWINFLIP_APP_SOURCES})
target_compile_options(twinflip PRIVATE ${TWINFLIP_WARNINGS})
target_link_libraries(twinflip PRIVATE twinflip_game twinflip_web nlohmann_json::nlohmann_json)
set_target_properties(twinflip PROPERTIES SUFFIX ".js" LINK_DEPENDS "${TWINFLIP_WEB_JS_LIBRARIES}")
target_link_options(twinflip PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,ccall,addRunDependency,removeRunDependency]"
  "SHELL:-s EXPORTED_FUNCTIONS=[_main,_malloc,_free,_twinflip_inspect,_twinflip_inspect_board,_twinflip_frames_run,_twinflip_at_rest,_twinflip_press_back,_twinflip_store_known,_twinflip_store_apply,_twinflip_store_put_kind,_twinflip_store_put_number,_twinflip_store_put_bytes,_twinflip_store_put_size,_twinflip_store_put_revision,_twinflip_store_committed,_twinflip_store_failed,_twinflip_store_retry]"
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1)
