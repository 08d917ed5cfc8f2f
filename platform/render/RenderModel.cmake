# The scene-side render model: components, materials, presets, shape
# geometry, PNG files. No window system: every build links it.
pkg_check_modules(CURB_PNG REQUIRED IMPORTED_TARGET libpng)
curb_library(curb_render_model
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mat4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaterialField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngCodec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QualitySettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderEnvironment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapeGeometry.cpp)
target_link_libraries(curb_render_model PUBLIC curb_core PRIVATE PkgConfig::CURB_PNG)
