ztr_bench(bench_screens SOURCES ${CMAKE_CURRENT_LIST_DIR}/screens.cpp DEPS ztr_game ztr_benchsupport)
