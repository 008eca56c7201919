ztr_bench(bench_round SOURCES ${CMAKE_CURRENT_LIST_DIR}/round.cpp DEPS ztr_app ztr_benchsupport)
