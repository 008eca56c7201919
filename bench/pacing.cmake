ztr_bench(bench_pacing SOURCES ${CMAKE_CURRENT_LIST_DIR}/pacing.cpp DEPS ztr_app ztr_benchsupport)
