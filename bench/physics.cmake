ztr_bench(bench_physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics/PhysicsBench.cpp DEPS ztr_physics ztr_benchsupport)
