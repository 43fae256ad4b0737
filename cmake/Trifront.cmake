# Helpers that keep each folder's CMakeLists.txt to a line or two.

# Warnings in our own code (errors with TRIFRONT_WERROR); third-party headers come in as SYSTEM.
function(trifront_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=compatible-local>
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual $<$<BOOL:${TRIFRONT_WERROR}>:-Werror>)
endfunction()

# With TRIFRONT_BATCHED the target's sources are compiled in batches of about 16 files, so names
# private to one file must not clash with those of its neighbours.
function(trifront_batched target)
  if(TRIFRONT_BATCHED)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# trifront_layer(NAME <target> [DEPS <libs...>]): every source in this folder as an object
# library. Components register themselves with static objects, which a static archive would
# let the linker drop; object files are always linked. Programs name every layer they use
# (trifront_link), since object files do not travel through other layers.
function(trifront_layer)
  cmake_parse_arguments(L "" "NAME" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${L_NAME} OBJECT ${sources})
  target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  trifront_warnings(${L_NAME})
  trifront_batched(${L_NAME})
  set_property(GLOBAL APPEND PROPERTY TRIFRONT_LAYERS ${L_NAME})
endfunction()

# Links the object files of the named layers into a program.
function(trifront_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# trifront_tests(NAME <target> LIBS <layers...> [LABELS <labels...>]): one GoogleTest program
# of every test in this folder. The label "window" marks programs whose tests open windows or
# GL contexts: the drivers those load are unloaded before exit, so the leak checker of the
# sanitized run cannot name what they leave behind and skips these programs.
function(trifront_tests)
  cmake_parse_arguments(T "" "NAME" "LIBS;DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${sources})
  trifront_link(${T_NAME} ${T_LIBS} trifront_test_support)
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    TRIFRONT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRIFRONT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  trifront_warnings(${T_NAME})
  trifront_batched(${T_NAME})
  set(properties TIMEOUT 300)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# trifront_bench(NAME <target> SOURCES <files...> LIBS <layers...>)
function(trifront_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  trifront_link(${B_NAME} ${B_LIBS})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark)
  trifront_warnings(${B_NAME})
endfunction()
