ztr_bench(bench_economy SOURCES ${CMAKE_CURRENT_LIST_DIR}/economy.cpp DEPS ztr_game ztr_benchsupport)
