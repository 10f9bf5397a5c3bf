# Window services shared by every backend: descriptions and their parser, the
# 16-bit line list.
add_library(dk_runtime_windows OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/description_tokens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_description.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xpm_strings.cpp)

# The scripted backend, linked into the tests only.
add_library(dk_backend_scripted OBJECT ${CMAKE_CURRENT_LIST_DIR}/backend_scripted.cpp)
