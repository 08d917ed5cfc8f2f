# Painting the engine's UI controls over the frame: Dear ImGui's draw lists
# and OpenGL 3 back-end (Debian's static libimgui) with the system's DejaVu
# Sans. Window builds only.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(CURB_IMGUI REQUIRED IMPORTED_TARGET imgui)
curb_library(curb_ui_paint
  ${CMAKE_CURRENT_LIST_DIR}/UiPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainterText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPaintFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPaintText.cpp)
target_link_libraries(curb_ui_paint PUBLIC curb_ui
  PRIVATE PkgConfig::CURB_IMGUI SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
