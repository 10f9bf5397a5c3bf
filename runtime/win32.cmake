# The Windows backend: each window a dialog made from its description as an
# in-memory dialog template, laid out in the platform's own dialog units.
# Only system DLLs are needed.
add_library(dk_backend_win32 OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_win32_window.cpp)
target_compile_definitions(dk_backend_win32 PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
target_link_libraries(dk_backend_win32 PUBLIC user32 gdi32)
set(DAYKIT_GUI_BACKEND win32 CACHE STRING "Window backend of the shipped libraries (fltk, win32 or none)")
