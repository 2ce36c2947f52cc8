# kestrum_package(<name> [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...])
#
# One static library per package folder. Sources are every .cpp/.h below the folder except
# tests/, tests_gl/ and tools/. tests/*.cpp form one GoogleTest binary `<name>_tests`, run
# offscreen; tests_gl/*.cpp form `<name>_gl_tests`, run on the xcb platform (under xvfb-run).
# Includes are written from the repository root: #include "kestrum_core/state/cubit.h".
function(kestrum_package name)
    cmake_parse_arguments(P "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|tests_gl|tools|bench)/")
    foreach(pattern IN LISTS P_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)

    if(HALVANE_BUILD_TESTS)
        file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp ${dir}/tests/*.h)
        if(tests)
            add_executable(${name}_tests ${tests})
            target_link_libraries(${name}_tests PRIVATE ${name} ${P_TEST_DEPS} kestrum_testing)
            add_test(NAME ${name}_tests COMMAND ${name}_tests)
            set_tests_properties(${name}_tests PROPERTIES TIMEOUT 900)
        endif()
        file(GLOB_RECURSE gl_tests CONFIGURE_DEPENDS ${dir}/tests_gl/*.cpp ${dir}/tests_gl/*.h)
        if(gl_tests)
            add_executable(${name}_gl_tests ${gl_tests})
            target_link_libraries(${name}_gl_tests PRIVATE ${name} ${P_TEST_DEPS} kestrum_testing_gl)
            add_test(NAME ${name}_gl_tests COMMAND ${name}_gl_tests)
            set_tests_properties(${name}_gl_tests PROPERTIES TIMEOUT 900)
        endif()
    endif()
endfunction()

# kestrum_benchmark(<name> <sources...> DEPS ...): one Google Benchmark program in bench/.
function(kestrum_benchmark name)
    cmake_parse_arguments(P "" "" "DEPS" ${ARGN})
    add_executable(${name} ${P_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${P_DEPS} benchmark::benchmark)
endfunction()
