# The room controller with fake views, link and dialogs: the packet handler case by case, the
# seat rules, the settings exchange and the game start's command line.
project_add_test(hall_room_controller_test OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/room_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_controller_fixture.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../app/core_test_main.cpp
  DEPS hall_room_logic
  LABELS hall-logic)

project_add_test(hall_room_pane_test OWN_MAIN
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/room_pane_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_controller_fixture.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../shell/main.cpp
  DEPS hall_room_ui Qt6::Test
  LABELS hall)

# Three players' lobby and room controllers against the real stand-in centre.
project_add_test(hall_room_e2e_test OWN_MAIN TIMEOUT 180
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/room_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/room_controller_fixture.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../app/core_test_main.cpp
  DEPS hall_room_logic test_support
  LABELS hall)
add_dependencies(hall_room_e2e_test centre assets)
target_compile_definitions(hall_room_e2e_test PRIVATE
  CENTRE_PROGRAM="$<TARGET_FILE:centre>"
  ASSETS_DIR="${CMAKE_BINARY_DIR}/data/assets")
