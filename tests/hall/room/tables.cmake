# The room's tables: the layout file, the grid, the seat rules, the seat search and the name
# colours without a display; the table page drawn into images and driven by mouse and keyboard.
project_add_test(hall_room_tables_logic_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/table_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_grid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seat_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/find_seat_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/name_colours_test.cpp
  DEPS hall_room_logic
  LABELS hall-logic)

if(TARGET hall_room_ui)
  project_add_test(hall_room_table_page_test OWN_MAIN
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_page_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../shell/main.cpp
    DEPS hall_room_ui Qt6::Test
    LABELS hall)
endif()
