# The browser build (emcmake, Emscripten): the match and the showcase as WebAssembly pages over WebGL 2.
# The libraries they use are static ones built for the browser (scripts/web/build-deps.sh), under the
# first folder of CMAKE_PREFIX_PATH. Only the two programs and what they link are defined here.
# Which platform/web file stands in for which desktop file, and why: docs/architecture.md, "The browser
# build".
include(cmake/Velmora.cmake)
# The subsystems link as one group; CMake knows that feature only for the native linkers, and
# wasm-ld (like lld) takes the group's options and resolves across the archives anyway.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)

list(GET CMAKE_PREFIX_PATH 0 web_prefix)
set(web_libraries "")
foreach(name SDL2 freetype png16 jpeg z avformat avcodec swresample avutil imgui assimp minizip)
  find_library(web_${name} NAMES ${name} PATHS ${web_prefix}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endforeach()
set(web_includes ${web_prefix}/include ${web_prefix}/include/freetype2 ${web_prefix}/include/imgui)

# The platform layer, with the browser's own files where the desktop opens libraries at run time or
# asks the machine (platform/web).
set(web ${PROJECT_SOURCE_DIR}/platform/web)
file(GLOB platform_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/services/*/*.cpp ${PROJECT_SOURCE_DIR}/platform/support/*/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/posix/*.cpp ${PROJECT_SOURCE_DIR}/platform/fallback/*.cpp)
list(REMOVE_ITEM platform_sources ${PROJECT_SOURCE_DIR}/platform/empty.cpp
     ${PROJECT_SOURCE_DIR}/platform/services/audio/CodecLibrary.cpp)
add_library(velmora_platform STATIC ${platform_sources} ${web}/WebCodecLibrary.cpp)
# SDL2's headers come before Emscripten's own SDL (version 1) headers, which are system ones.
target_include_directories(velmora_platform PUBLIC ${PROJECT_SOURCE_DIR} ${web_prefix}/include/SDL2)
# Other projects' headers, as the system's are on the desktop: their warnings are not ours.
target_include_directories(velmora_platform SYSTEM PUBLIC ${web_includes})
target_link_libraries(velmora_platform PUBLIC ${web_png16} ${web_jpeg} ${web_assimp} ${web_minizip} ${web_z}
  ${web_avformat} ${web_avcodec} ${web_swresample} ${web_avutil})
# assimp reports a file it cannot read by throwing inside itself: the model reader and the pages catch.
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/services/graphics/ModelReading.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
# stb's headers (as <stb/...>) without the rest of the machine's include folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/stb-include)
file(CREATE_LINK /usr/include/stb ${PROJECT_BINARY_DIR}/stb-include/stb SYMBOLIC)
target_include_directories(velmora_platform SYSTEM PRIVATE ${PROJECT_BINARY_DIR}/stb-include)

velmora_backend(sdl)
target_sources(velmora_platform_sdl PRIVATE ${web}/WebCanvas.cpp ${web}/WebNative.cpp)
get_target_property(sdl_sources velmora_platform_sdl SOURCES)
list(FILTER sdl_sources EXCLUDE REGEX "/(AlsaMessages|AlsaCards|XWakeupErrors|MessageBox)\\.cpp$")
set_target_properties(velmora_platform_sdl PROPERTIES SOURCES "${sdl_sources}")
target_link_libraries(velmora_platform_sdl PUBLIC ${web_SDL2})
velmora_backend(gl)
target_link_libraries(velmora_platform_gl PUBLIC velmora_platform_sdl)
velmora_backend(text)
# FreeType without its gzip reader, whose own copy of zlib clashes with zlib (platform/web/WebFontFiles.cpp).
set(freetype_plain ${PROJECT_BINARY_DIR}/libfreetype-plain.a)
add_custom_command(OUTPUT ${freetype_plain}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_freetype} ${freetype_plain}
  COMMAND ${CMAKE_AR} d ${freetype_plain} ftgzip.c.o
  DEPENDS ${web_freetype})
add_custom_target(freetype_plain DEPENDS ${freetype_plain})
add_dependencies(velmora_platform_text freetype_plain)
target_sources(velmora_platform_text PRIVATE ${web}/WebFontFiles.cpp)
target_link_libraries(velmora_platform_text PUBLIC ${freetype_plain})
velmora_backend(dialog)
get_target_property(dialog_sources velmora_platform_dialog SOURCES)
list(FILTER dialog_sources EXCLUDE REGEX "/DialogFont\\.cpp$")
set_target_properties(velmora_platform_dialog PROPERTIES SOURCES "${dialog_sources};${web}/WebDialogFont.cpp")
target_link_libraries(velmora_platform_dialog PUBLIC velmora_platform_sdl ${web_imgui})
velmora_backend(null)
add_library(velmora_platform_real INTERFACE)
target_link_libraries(velmora_platform_real INTERFACE
  velmora_platform_dialog velmora_platform_text velmora_platform_gl velmora_platform_sdl)

foreach(sub ${VELMORA_SUBSYSTEMS})
  velmora_subsystem(${sub})
endforeach()
add_subdirectory(game/strong)
add_subdirectory(app)
add_subdirectory(programs/velmora)
add_subdirectory(showcase)
add_subdirectory(programs/showcase)

# The pages: our own shell around the canvas; the resources and the bundled face in the .data file.
# The engine's own frame loop runs under Asyncify: its waits give the page its turn.
set(web_page ${PROJECT_SOURCE_DIR}/app/web)
set(web_font /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)
foreach(program velmora velmora-showcase)
  set_target_properties(${program} PROPERTIES SUFFIX .html)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${web_page}/shell.html)
  target_link_options(${program} PRIVATE
    -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    # What SDL2's browser code calls in Emscripten's JavaScript library (from a file: the names begin
    # with a dollar sign, which the shell would take).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page}/library-functions.json
    "SHELL:--shell-file ${web_page}/shell.html"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${web_font}@/fonts/LiberationSans-Regular.ttf")
endforeach()

# The readers of outside files (models, compressed sounds) as the browser runs them, checked under node
# on the repository's own files by make test-web.
add_executable(velmora-files-check ${PROJECT_SOURCE_DIR}/tests/web/files_check.cpp)
target_link_libraries(velmora-files-check PRIVATE velmora_platform)
target_link_options(velmora-files-check PRIVATE -fexceptions -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH
  -sEXIT_RUNTIME=1)
