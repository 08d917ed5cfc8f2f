# Included from bench/CMakeLists.txt: include(${CMAKE_CURRENT_LIST_DIR}/physics.cmake)
# platform/physics makes PkgConfig::BULLET global; look it up here only when
# that has not happened (e.g. the fragment included on its own).
if(NOT TARGET PkgConfig::BULLET)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
endif()
add_executable(bench_physics ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_include_directories(bench_physics PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_physics PRIVATE curb_physics PkgConfig::BULLET benchmark::benchmark_main)
target_compile_options(bench_physics PRIVATE ${CURB_WARNINGS})
