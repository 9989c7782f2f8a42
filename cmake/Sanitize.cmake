# Builds that find faults before users do.
#
# QUILLVANE_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer: a memory error, a leak or undefined behaviour
# ends the program with a report on standard error, so the test that ran it
# fails. It works with GCC and clang.
#
# QUILLVANE_FUZZ=ON (clang only) makes the targets of fuzz/ libFuzzer programs
# and instruments all code for coverage; it implies QUILLVANE_SANITIZE.
# `make test-sanitize` and `make fuzz-smoke` use one build with both.
option(QUILLVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILLVANE_FUZZ "Build the targets of fuzz/ for libFuzzer (needs clang)" OFF)

if(QUILLVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLVANE_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ "
                        "-DCMAKE_C_COMPILER=clang")
  endif()
  set(QUILLVANE_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QUILLVANE_SANITIZE)
  # Every report is fatal (no sanitizer carries on after one); frame pointers
  # give whole stacks in the reports.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # GCC's manual warns that sanitizers raise the rate of false
  # -Wmaybe-uninitialized warnings (here in <regex> and <functional>).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # Test properties for the tests (see tests/CMakeLists.txt): the
  # suppressions of reports from libraries outside ours.
  set(QV_SANITIZER_TEST_PROPERTIES ENVIRONMENT_MODIFICATION
      "LSAN_OPTIONS=set:suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
  # Without a build type: optimised enough to run the tests quickly, with
  # line numbers in the reports.
  if(NOT CMAKE_BUILD_TYPE)
    add_compile_options(-O1 -g1)
  endif()
endif()
