# The installed framework: one shared library (libvelmora.so) holding the subsystems, the platform layer
# with its real backends and the program runner, so a program links one library and the subsystems'
# group link and the backends' own dependencies stay inside it.
set(velmora_framework_libs velmora_app velmora_program)
foreach(sub ${VELMORA_SUBSYSTEMS})
  list(APPEND velmora_framework_libs velmora_${sub})
endforeach()
list(APPEND velmora_framework_libs velmora_platform velmora_platform_sdl velmora_platform_gl
     velmora_platform_text velmora_platform_dialog)
list(TRANSFORM velmora_framework_libs REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE velmora_framework_files)

# It exports its public face only: what the public headers declare (each opens default visibility for
# its own declarations); everything else of ours in it is built hidden. (Programs and tests are not:
# the sanitizers find a program's own suppressions by name.)
set_target_properties(${velmora_framework_libs} PROPERTIES CXX_VISIBILITY_PRESET hidden
                      C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# Every object of the libraries goes in; then the libraries once more, for the libraries they need.
add_library(velmora_framework SHARED ${PROJECT_SOURCE_DIR}/platform/empty.cpp)
# The libraries it is built on (Dear ImGui comes as a static archive) keep their symbols to themselves.
target_link_libraries(velmora_framework PRIVATE
  -Wl,--whole-archive ${velmora_framework_files} -Wl,--no-whole-archive velmora_app
  -Wl,--exclude-libs,libimgui.a -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/libvelmora.map)
set_property(TARGET velmora_framework APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/libvelmora.map)
add_dependencies(velmora_framework ${velmora_framework_libs})
set_target_properties(velmora_framework PROPERTIES OUTPUT_NAME velmora EXPORT_NAME framework
                      VERSION ${PROJECT_VERSION} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
target_compile_features(velmora_framework INTERFACE cxx_std_20)
# <velmora/scene/iObject.h>, and the headers' own "core/X.h" includes.
target_include_directories(velmora_framework INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<INSTALL_INTERFACE:include> $<INSTALL_INTERFACE:include/velmora>)
add_library(velmora::framework ALIAS velmora_framework)

# Fixed folder names: an installed program finds its data at ../share/velmora from bin/ and lib/.
install(TARGETS velmora_framework EXPORT velmoraTargets LIBRARY DESTINATION lib)
install(TARGETS velmora velmora-showcase velmora-match velmora-arena pbrain-velmora RUNTIME DESTINATION bin)
# The public headers only (cmake/public-headers.txt), each of them closed under its own includes.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/public-headers.txt velmora_public_headers REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/public-headers.txt)
foreach(header ${velmora_public_headers})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included IN_LIST velmora_public_headers)
      message(FATAL_ERROR "${header} is public but includes ${included}, which is not (cmake/public-headers.txt)")
    endif()
  endforeach()
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION include/velmora/${folder})
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION share/velmora/resources)

include(CMakePackageConfigHelpers)
install(EXPORT velmoraTargets NAMESPACE velmora:: DESTINATION lib/cmake/velmora)
# The package tells where the framework's own resources/ is installed.
set(VELMORA_RESOURCES_DIR share/velmora/resources)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/velmoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/velmoraConfig.cmake INSTALL_DESTINATION lib/cmake/velmora
  PATH_VARS VELMORA_RESOURCES_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/velmoraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/velmoraConfig.cmake ${PROJECT_BINARY_DIR}/velmoraConfigVersion.cmake
        DESTINATION lib/cmake/velmora)
# A sanitized framework hands its programs the sanitizer and the leak check's suppressions.
if(VELMORA_SANITIZE)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/LeakSuppressions.cpp DESTINATION lib/cmake/velmora)
endif()
