add_library(dk_runtime_windows OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/line_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_description.cpp)

add_library(dk_backend_scripted OBJECT ${CMAKE_CURRENT_LIST_DIR}/backend_scripted.cpp)
