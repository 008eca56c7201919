ztr_bench(bench_ads SOURCES ${CMAKE_CURRENT_LIST_DIR}/ads.cpp DEPS ztr_app ztr_benchsupport)
