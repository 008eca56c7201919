# Loads every shipped asset and reports each problem by file and JSON path.
add_executable(ztr-validate ${CMAKE_CURRENT_LIST_DIR}/validate/main.cpp)
target_link_libraries(ztr-validate PRIVATE ztr_app)
add_test(NAME ValidateShippedAssets COMMAND ztr-validate)
