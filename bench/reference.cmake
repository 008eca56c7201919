ztr_bench(bench_reference SOURCES ${CMAKE_CURRENT_LIST_DIR}/reference.cpp DEPS ztr_app ztr_benchsupport)
