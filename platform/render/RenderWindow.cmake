# The window back-end: SDL2 window, OpenGL 3.3 renderer, screen captures.
# Only window builds link it (CURB_WINDOW); the headless game and every
# unit test outside tests/platform/render link no window system.
if(CURB_WINDOW)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
  pkg_check_modules(CURB_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  curb_library(curb_render
    ${CMAKE_CURRENT_LIST_DIR}/GlDriverPin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlRenderTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlShader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlShadowMap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlShapeMeshes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlTextureCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LitPrograms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderShaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RendererPasses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowSizeFile.cpp)
  target_link_libraries(curb_render PUBLIC curb_render_model curb_input PRIVATE PkgConfig::CURB_SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
endif()
