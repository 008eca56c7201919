ztr_bench(bench_assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets.cpp DEPS ztr_engine)
