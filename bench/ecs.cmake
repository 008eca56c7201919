ztr_bench(bench_ecs SOURCES ${CMAKE_CURRENT_LIST_DIR}/ecs.cpp DEPS ztr_ecs ztr_benchsupport)
