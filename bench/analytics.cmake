ztr_bench(bench_analytics SOURCES ${CMAKE_CURRENT_LIST_DIR}/analytics.cpp
  DEPS ztr_services ztr_benchsupport)
