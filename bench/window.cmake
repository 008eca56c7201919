ztr_bench(bench_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/window.cpp DEPS ztr_app ztr_benchsupport)
