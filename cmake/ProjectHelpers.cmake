# One helper to add a module and one to add a test, so every folder looks the same.
#
#   project_add_module(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [EXECUTABLE])
#   project_add_test(<name> SOURCES ... [DEPS ...] [LABELS ...] [TIMEOUT s] [OWN_MAIN])
#
# Every target sees the repository root on its include path: #include "net/packet.h".

function(project_add_module name)
  cmake_parse_arguments(M "EXECUTABLE" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  if(M_EXECUTABLE)
    add_executable(${name} ${M_SOURCES})
    target_link_libraries(${name} PRIVATE ${M_PUBLIC_DEPS} ${M_PRIVATE_DEPS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} STATIC ${M_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

function(project_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # OWN_MAIN: the sources bring their own main (for instance to create a QApplication first).
  if(T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # Widgets tests run offscreen. gtest_discover_tests splits a list of ENVIRONMENT entries
  # into separate values, so only one variable can be set here: anything more (a web view's
  # sandbox switch, say) is set by the test itself.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${T_TIMEOUT})
endfunction()

# Embeds the product version marker into a program of ours, so that any file can be
# asked which version it is (see platform/version_marker.h).
function(project_embed_version target)
  target_compile_definitions(${target} PRIVATE
    PROJECT_PRODUCT_VERSION="${TESSELAR_PRODUCT_VERSION}")
endfunction()

# Fails the configure step when <target> links, directly or through its libraries, any of the
# given targets: keeps Qt's GUI modules out of the logic libraries.
#   project_forbid_links(<target> <forbidden target> ...)
function(project_forbid_links target)
  set(_seen)
  set(_queue ${target})
  while(_queue)
    list(POP_FRONT _queue _current)
    if(NOT TARGET ${_current} OR _current IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_current})
    get_target_property(_aliased ${_current} ALIASED_TARGET)
    if(_aliased)
      list(APPEND _queue ${_aliased})
    endif()
    get_target_property(_links ${_current} INTERFACE_LINK_LIBRARIES)
    get_target_property(_type ${_current} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_current} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    foreach(_link IN LISTS _links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
      if(_link IN_LIST ARGN)
        message(FATAL_ERROR "${target} must not link ${_link} (reached through ${_current})")
      endif()
      if(TARGET ${_link})
        list(APPEND _queue ${_link})
      endif()
    endforeach()
  endwhile()
endfunction()
