# The designers' analytics page and the testers' collector.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME AnalyticsReportTool
           COMMAND ${Python3_EXECUTABLE} -m unittest -q test_report
           WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/analytics)
endif()
