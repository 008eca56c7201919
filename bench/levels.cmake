ztr_bench(bench_levels SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels.cpp DEPS ztr_game ztr_benchsupport)
