ztr_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render.cpp DEPS ztr_render ztr_benchsupport)
