ztr_bench(bench_prefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs.cpp DEPS ztr_platform SQLite::SQLite3)
