ztr_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup.cpp DEPS ztr_app ztr_benchsupport)
