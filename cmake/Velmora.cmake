# Helpers shared by the subsystem and test folders.

# math, the ground floor (vectors, matrices, colours, the coordinators' SlotList), comes first: every
# other subsystem links it and it links nothing.
set(VELMORA_SUBSYSTEMS math core game scene render hud input audio)

# A subsystem is every .cpp directly in its folder, built as one static library.
function(velmora_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/platform/empty.cpp)
  endif()
  add_library(velmora_${name} STATIC ${sources})
  target_include_directories(velmora_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(NOT name STREQUAL "math")
    target_link_libraries(velmora_${name} PUBLIC velmora_math velmora_platform)
  endif()
endfunction()

# The subsystems call each other's factories, so they link as one group.
function(velmora_link_system target)
  set(libs "")
  foreach(sub ${VELMORA_SUBSYSTEMS})
    list(APPEND libs velmora_${sub})
  endforeach()
  list(JOIN libs "," joined)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>" velmora_platform)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# A backend library: every .cpp in platform/<name>.
function(velmora_backend name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/platform/empty.cpp)
  endif()
  add_library(velmora_platform_${name} STATIC ${sources})
  target_link_libraries(velmora_platform_${name} PUBLIC velmora_platform)
endfunction()

# One GoogleTest executable per test folder: every .cpp in it. SYSTEM lists the subsystem libraries
# it needs when not the whole system; LIBS adds backends.
function(velmora_test_folder folder)
  cmake_parse_arguments(T "" "" "SYSTEM;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  if(T_SYSTEM)
    target_link_libraries(${target} PRIVATE ${T_SYSTEM} velmora_platform)
  else()
    velmora_link_system(${target})
  endif()
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${folder})
endfunction()
