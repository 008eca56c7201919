ztr_bench(bench_shop SOURCES ${CMAKE_CURRENT_LIST_DIR}/shop.cpp DEPS ztr_app ztr_benchsupport)
