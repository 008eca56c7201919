# The sound-effect synthesiser; its output lives in assets/sounds.
add_executable(sfxgen
  ${CMAKE_CURRENT_LIST_DIR}/sfxgen/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sfxgen/Sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sfxgen/Synth.cpp)
target_link_libraries(sfxgen PRIVATE ztr_audio)
