# Included from bench/CMakeLists.txt: include(${CMAKE_CURRENT_LIST_DIR}/store.cmake)
add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(bench_store PRIVATE curb_store SQLite::SQLite3 benchmark::benchmark_main)
target_compile_options(bench_store PRIVATE ${CURB_WARNINGS})
