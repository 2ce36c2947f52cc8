# kestrum_package(<name> [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...] [EXCLUDE ...])
#
# One library per package folder: shared when HALVANE_SHARED_PACKAGES is on (the default), so the
# tests, benchmarks and the app link each package once instead of copying its objects. Sources are every .cpp/.h below the folder except
# tests/, tests_gl/ and tools/ (TOOLS_ARE_SOURCES keeps tools/: the annotation editor's tools are
# library code, not development programs). tests/*.cpp form one GoogleTest binary `<name>_tests`, run
# offscreen; tests_gl/*.cpp form `<name>_gl_tests`, run on the xcb platform (under xvfb-run).
# Includes are written from the repository root: #include "kestrum_core/state/cubit.h".
#
# Every target made here (and by kestrum_benchmark) gets the project's warnings, a precompiled
# header chosen from what it links (see kestrum_precompile) and unity batches
# (HALVANE_UNITY_BATCH files per translation unit when HALVANE_UNITY is on).

# The libraries a target links, directly or through other targets' interfaces.
function(_kestrum_link_closure out)
    set(seen "")
    set(queue ${ARGN})
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        if(TARGET ${item})
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                list(APPEND queue ${aliased})
            endif()
            get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
            if(interface)
                foreach(link IN LISTS interface)
                    # Generator expressions name only build-interface details here.
                    if(NOT link MATCHES "^\\$<")
                        list(APPEND queue ${link})
                    endif()
                endforeach()
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# kestrum_precompile(<target> <links...>): a precompiled header of the standard library and of
# the third-party headers the target can see (Qt modules, QCoro, nlohmann, GoogleTest). Only
# headers from outside the repository go in, so editing our own headers never rebuilds it.
function(kestrum_precompile target)
    if(NOT HALVANE_PRECOMPILED_HEADERS)
        return()
    endif()
    _kestrum_link_closure(links ${ARGN})
    set(headers
        <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <exception> <functional>
        <limits> <map> <memory> <optional> <stdexcept> <string> <string_view> <utility>
        <variant> <vector>)
    if(Qt6::Core IN_LIST links OR Qt::Core IN_LIST links)
        list(APPEND headers <QObject> <QString> <QStringList> <QList> <QHash> <QByteArray>
             <QPointer> <QUrl> <QVariant> <QTimer> <QDateTime> <QDir> <QFile> <QUuid>
             <QRegularExpression>)
    endif()
    if(Qt6::Gui IN_LIST links)
        list(APPEND headers <QColor> <QImage> <QPainter> <QPainterPath> <QFontMetricsF>
             <QMouseEvent> <QKeyEvent>)
    endif()
    if(Qt6::Widgets IN_LIST links)
        list(APPEND headers <QWidget> <QApplication> <QLabel> <QVBoxLayout> <QHBoxLayout>
             <QLineEdit> <QScrollArea> <QPushButton>)
    endif()
    if(Qt6::Network IN_LIST links)
        list(APPEND headers <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>)
    endif()
    if(QCoro6::Core IN_LIST links)
        list(APPEND headers <QCoroTask>)
    endif()
    if(nlohmann_json::nlohmann_json IN_LIST links)
        list(APPEND headers <nlohmann/json.hpp>)
    endif()
    if(GTest::gtest IN_LIST links)
        list(APPEND headers <gtest/gtest.h>)
    endif()
    if(Qt6::Test IN_LIST links)
        list(APPEND headers <QTest> <QSignalSpy>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Settings every target of ours shares: warnings, unity batches, the precompiled header.
function(kestrum_target_defaults target)
    target_compile_options(${target} PRIVATE ${HALVANE_WARNINGS})
    if(HALVANE_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${HALVANE_UNITY_BATCH})
    endif()
    # A precompiled header pays only when several translation units share it.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources source_count)
    set(units ${source_count})
    if(HALVANE_UNITY)
        math(EXPR units "(${source_count} + ${HALVANE_UNITY_BATCH} - 1) / ${HALVANE_UNITY_BATCH}")
    endif()
    if(units GREATER_EQUAL 3)
        kestrum_precompile(${target} ${ARGN})
    endif()
endfunction()

# Test code is compiled at -Og in the optimised build types: the libraries under test keep -O2
# (benchmarks link them), while the test sources, whose large tables and templates dominate the
# build, compile in about three quarters of the time -O1 takes.
function(kestrum_test_optimization target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
endfunction()

function(kestrum_package name)
    cmake_parse_arguments(P "TOOLS_ARE_SOURCES" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;EXCLUDE" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(P_TOOLS_ARE_SOURCES)
        list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|tests_gl|bench)/")
    else()
        list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|tests_gl|tools|bench)/")
    endif()
    foreach(pattern IN LISTS P_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(HALVANE_SHARED_PACKAGES)
        add_library(${name} SHARED ${sources})
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
    kestrum_target_defaults(${name} ${P_DEPS} ${P_PRIVATE_DEPS})

    if(HALVANE_BUILD_TESTS)
        file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp ${dir}/tests/*.h)
        if(tests)
            add_executable(${name}_tests ${tests})
            target_link_libraries(${name}_tests PRIVATE ${name} ${P_TEST_DEPS} kestrum_testing)
            kestrum_target_defaults(${name}_tests ${name} ${P_TEST_DEPS} kestrum_testing)
            kestrum_test_optimization(${name}_tests)
            add_test(NAME ${name}_tests COMMAND ${name}_tests)
            set_tests_properties(${name}_tests PROPERTIES TIMEOUT 900)
        endif()
        file(GLOB_RECURSE gl_tests CONFIGURE_DEPENDS ${dir}/tests_gl/*.cpp ${dir}/tests_gl/*.h)
        if(gl_tests)
            add_executable(${name}_gl_tests ${gl_tests})
            target_link_libraries(${name}_gl_tests PRIVATE ${name} ${P_TEST_DEPS} kestrum_testing_gl)
            kestrum_target_defaults(${name}_gl_tests ${name} ${P_TEST_DEPS} kestrum_testing_gl)
            kestrum_test_optimization(${name}_gl_tests)
            add_test(NAME ${name}_gl_tests COMMAND ${name}_gl_tests)
            set_tests_properties(${name}_gl_tests PROPERTIES TIMEOUT 900)
        endif()
    endif()
endfunction()

# kestrum_benchmark(<name> <sources...> DEPS ...): one Google Benchmark program in bench/.
# Benchmarks are built with optimisation whatever the build type, so their figures mean something.
function(kestrum_benchmark name)
    cmake_parse_arguments(P "" "" "DEPS" ${ARGN})
    add_executable(${name} ${P_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${P_DEPS} benchmark::benchmark)
    target_compile_options(${name} PRIVATE ${HALVANE_WARNINGS})
endfunction()
