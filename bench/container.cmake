ztr_bench(bench_container SOURCES ${CMAKE_CURRENT_LIST_DIR}/container.cpp DEPS ztr_core)
