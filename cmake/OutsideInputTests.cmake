# The sanitizer build's test binary of the readers of outside input.
#
# A sanitizer build (HALVANE_SANITIZE) compiles everything at -O1 with AddressSanitizer and UBSan,
# which costs about as much as the whole normal build. scripts/test builds only what runs there:
# the test binaries of the low packages (kestrum_core, kestrum_telemetry, kestrum_binary,
# kestrum_api: state-holder lifetimes, containers and service answers) and this binary, made of the
# tests below and of just the library sources they reach (cmake/source_closure.py follows their
# includes), so the large packages above kestrum_api are never compiled whole with sanitizers.
#
# Every test of code that reads outside input (files, service answers, user text, addresses)
# belongs in this list; a new reader's test is added here when it lands.
set(HALVANE_OUTSIDE_INPUT_TESTS
    # Answers of the service and the identity provider, and frame files downloaded from storage.
    kestrum_common/tests/ai_segmentation_services_test.cpp
    kestrum_common/tests/frame_download_test.cpp
    kestrum_common/tests/login_known_email_test.cpp
    kestrum_common/tests/otp_login_test.cpp
    kestrum_common/tests/sequences_status_and_meta_test.cpp
    kestrum_common/tests/tasks_dataset_bulk_edition_repository_test.cpp
    # Annotation files and records read from the service.
    kestrum_common/tests/annotation_double_parser_test.cpp
    kestrum_common/tests/records_loader_and_media_test.cpp
    kestrum_common/tests/lidar_records_lidar_data_test.cpp
    kestrum_common/tests/lidar_records_small_records_test.cpp
    kestrum_common/tests/segmentation_cuboids_loader_test.cpp
    kestrum_common/tests/segmentation_image_projection_loader_test.cpp
    kestrum_common/tests/segmentation_intensities_loader_test.cpp
    kestrum_common/tests/segmentation_labels_loader_test.cpp
    # The instance map of a sequence's point labels.
    annotation_editor/tests/lidar_segmentation_instance_registries_test.cpp
    # Masks.
    kestrum_common/tests/annotations_object_mask_test.cpp
    kestrum_common/tests/mask_object_mask_file_reader_test.cpp
    kestrum_common/tests/mask_raster_test.cpp
    kestrum_common/tests/mask_rle_record_test.cpp
    halvane/tests/annotations_object_mask_loader_test.cpp
    # Polygons and polylines.
    kestrum_common/tests/polygon_json_test.cpp
    kestrum_common/tests/polygon_record_test.cpp
    kestrum_common/tests/polyline_json_test.cpp
    kestrum_common/tests/polyline_record_test.cpp
    # Ground files.
    kestrum_common/tests/ground_surface_test.cpp
    halvane/tests/datasets_ground_surface_file_test.cpp
    # Window layout text and sequence page addresses.
    kestrum_common/tests/multi_windows_sequence_layout_text_test.cpp
    kestrum_common/tests/multi_windows_video_and_mcap_layout_text_test.cpp
    halvane/tests/sequence_url_test.cpp
    halvane/tests/sequence_url_readers_test.cpp
    halvane/tests/sequence_url_writer_test.cpp
    halvane/tests/sequence_url_structured_values_test.cpp
    halvane/tests/sequence_url_layout_query_param_test.cpp
)

# Packages linked whole (their own tests run in the sanitizer pass as they are); the closure
# stops at them.
set(HALVANE_OUTSIDE_INPUT_LINKED testing platform kestrum_telemetry kestrum_core kestrum_binary kestrum_api)

set(outside_input_stops)
foreach(package IN LISTS HALVANE_OUTSIDE_INPUT_LINKED)
    list(APPEND outside_input_stops --stop ${package})
endforeach()
set(outside_input_closure_tool ${PROJECT_SOURCE_DIR}/cmake/source_closure.py)
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${outside_input_closure_tool} --root ${PROJECT_SOURCE_DIR}
            ${outside_input_stops} ${HALVANE_OUTSIDE_INPUT_TESTS}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE outside_input_sources
    ERROR_VARIABLE outside_input_error
    RESULT_VARIABLE outside_input_result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT outside_input_result EQUAL 0)
    message(FATAL_ERROR "outside-input tests: ${outside_input_error}")
endif()
string(REPLACE "\n" ";" outside_input_sources "${outside_input_sources}")
list(TRANSFORM outside_input_sources PREPEND ${PROJECT_SOURCE_DIR}/)
# A changed include list changes the closure: configure again when any file of it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${outside_input_closure_tool} ${outside_input_sources})

add_executable(outside_input_tests ${outside_input_sources})
target_include_directories(outside_input_tests PRIVATE ${PROJECT_SOURCE_DIR}
    ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(outside_input_tests PRIVATE
    kestrum_api kestrum_binary kestrum_core kestrum_telemetry platform kestrum_testing
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Concurrent Qt6::Svg Qt6::Test
    QCoro6::Core QCoro6::Network ZLIB::ZLIB Eigen3::Eigen nlohmann_json::nlohmann_json
    OpenSSL::Crypto PkgConfig::ZSTD PkgConfig::LZ4)
kestrum_target_defaults(outside_input_tests kestrum_api kestrum_testing Qt6::Widgets
    QCoro6::Core nlohmann_json::nlohmann_json GTest::gtest Qt6::Test)
add_test(NAME outside_input_tests COMMAND outside_input_tests)
set_tests_properties(outside_input_tests PROPERTIES TIMEOUT 900)
