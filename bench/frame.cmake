ztr_bench(bench_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame.cpp DEPS ztr_app ztr_benchsupport)
