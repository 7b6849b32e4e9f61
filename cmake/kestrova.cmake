# kv_layer(name folder...): the static library of one layer, built from
# every .cpp below the listed folders (except main/). The folders of a layer
# share one library, so calls between them need no link order.
function(kv_layer name)
  set(_src)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE _f CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER _f EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/main/")
    list(APPEND _src ${_f})
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# kv_test(folder): one test program per folder under tests/, every .cpp in it.
# The program runs each test case in a child process of its own (fresh model
# store, fresh folders; tests/support/test_main.cpp); CTest runs it as a few
# shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) so that `ctest -j` keeps
# every core busy. Files whose name ends in _gui_test.cpp go to a second
# program labelled "gui": each of its shards starts a private X server.
function(kv_test folder)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT _src)
    return()
  endif()
  set(_plain)
  set(_gui)
  foreach(f ${_src})
    if(f MATCHES "_gui_test\\.cpp$")
      list(APPEND _gui ${f})
    else()
      list(APPEND _plain ${f})
    endif()
  endforeach()
  foreach(kind plain gui)
    if(NOT _${kind})
      continue()
    endif()
    # About 10 GUI cases or 50 others to a shard, counted from the sources
    # (a count that is out of date only moves the balance).
    set(_cases 0)
    foreach(f ${_${kind}})
      file(STRINGS ${f} _defs REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH _defs _n)
      math(EXPR _cases "${_cases} + ${_n}")
    endforeach()
    if(kind STREQUAL "gui")
      set(_exe test_${folder}_gui)
      set(_per 10)
      set(_args --kv_xvfb)
      set(_weight 5)
    else()
      set(_exe test_${folder})
      set(_per 50)
      set(_args)
      set(_weight 1)
    endif()
    math(EXPR _shards "(${_cases} + ${_per} - 1) / ${_per}")
    if(_shards LESS 1)
      set(_shards 1)
    endif()
    add_executable(${_exe} ${_${kind}})
    target_link_libraries(${_exe} PRIVATE kv_testsupport kestrova_libs GTest::gtest GTest::gmock)
    add_dependencies(${_exe} kv_resources kestrova)
    math(EXPR _last "${_shards} - 1")
    foreach(i RANGE ${_last})
      add_test(NAME ${_exe}/${i} COMMAND ${_exe} ${_args})
      # Each case has 300 s inside the program (a guard against a hang: the
      # heaviest comparisons with OpenCASCADE take over a minute on a busy
      # machine); the shard as a whole gets
      # that much for each case it may hold.
      math(EXPR _timeout "300 * (${_cases} / ${_shards} + 1) + 60")
      # Without timings of an earlier run, CTest starts the costly first.
      math(EXPR _cost "${_cases} * ${_weight} / ${_shards}")
      set_tests_properties(${_exe}/${i} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${i}"
        TIMEOUT ${_timeout} COST ${_cost})
      if(kind STREQUAL "gui")
        set_tests_properties(${_exe}/${i} PROPERTIES LABELS gui)
      endif()
    endforeach()
  endforeach()
endfunction()
