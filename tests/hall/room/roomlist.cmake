# The room's user list: rows, sort order, colours and the user menu without a display, then the
# pane itself offscreen (tabs, keyboard, menu, clipboard).
project_add_test(hall_user_list_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/user_list_test.cpp ${CMAKE_CURRENT_LIST_DIR}/user_menu_test.cpp
  DEPS hall_room_logic
  LABELS hall-logic)

if(TARGET hall_room_ui)
  project_add_test(hall_user_list_ui_test OWN_MAIN
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/user_list_pane_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/../shell/main.cpp
    DEPS hall_room_ui Qt6::Test
    LABELS hall)
endif()
