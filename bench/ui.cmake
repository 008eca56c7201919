ztr_bench(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui.cpp DEPS ztr_ui ztr_benchsupport)
