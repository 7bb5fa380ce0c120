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
