# The desktop backend: FLTK 1.3 on X11, linked statically so that the shipped
# libraries carry their own private copy of the toolkit. The core's version
# scripts and -Wl,--exclude-libs,ALL keep every toolkit symbol local, so a host
# linking another copy of FLTK sees no clash and each edition exports only its
# own names. The X libraries stay shared: they are the platform.
find_library(DAYKIT_FLTK_STATIC NAMES libfltk.a)
find_path(DAYKIT_FLTK_INCLUDE FL/Fl.H)
find_package(X11)

if(DAYKIT_FLTK_STATIC AND DAYKIT_FLTK_INCLUDE AND X11_FOUND AND X11_Xft_FOUND
   AND X11_Xinerama_FOUND AND X11_Xcursor_FOUND AND X11_Xfixes_FOUND
   AND X11_Xrender_FOUND AND X11_xcb_FOUND)
  find_package(Threads REQUIRED)
  find_library(DAYKIT_FONTCONFIG NAMES fontconfig REQUIRED)

  add_library(dk_backend_fltk OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_clipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_widgets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/backend_fltk_window.cpp)
  target_include_directories(dk_backend_fltk SYSTEM PRIVATE ${DAYKIT_FLTK_INCLUDE} ${X11_INCLUDE_DIR})
  # Order matters for a static archive: the toolkit first, then what it uses.
  target_link_libraries(dk_backend_fltk PUBLIC
    ${DAYKIT_FLTK_STATIC}
    ${X11_Xrender_LIB} ${X11_Xcursor_LIB} ${X11_Xfixes_LIB} ${X11_Xext_LIB}
    ${X11_Xft_LIB} ${DAYKIT_FONTCONFIG} ${X11_Xinerama_LIB}
    ${X11_X11_LIB} ${X11_xcb_LIB} Threads::Threads m dl)

  set(DAYKIT_GUI_BACKEND fltk CACHE STRING "Window backend of the shipped libraries (fltk or none)")
  message(STATUS "DayKit window backend: FLTK (static ${DAYKIT_FLTK_STATIC})")
else()
  message(STATUS "DayKit window backend: FLTK not found, the shipped libraries show no windows")
endif()
