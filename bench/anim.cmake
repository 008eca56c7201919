ztr_bench(bench_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim.cpp DEPS ztr_engine ztr_benchsupport)
