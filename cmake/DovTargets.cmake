# Helpers shared by every folder: warnings as errors on our own code, libraries built from the
# sources of their folder, one test executable per test source.

function(dov_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# The sources (.cpp, .h, .ui, .qrc, non-recursive) of the listed folders, into `out`; `out` is empty
# when the folders hold no .cpp yet, so that a folder still being written does not break the build.
function(dov_folder_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    set(files)
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# dov_library(NAME name [SHARED|STATIC] DIRS dir... LIBS lib... PUBLIC_LIBS lib...)
function(dov_library)
  cmake_parse_arguments(A "SHARED;STATIC" "NAME" "DIRS;LIBS;PUBLIC_LIBS" ${ARGN})
  dov_folder_sources(files ${A_DIRS})
  if(NOT files)
    message(STATUS "${A_NAME}: no sources yet, not built")
    return()
  endif()
  if(A_STATIC)
    add_library(${A_NAME} STATIC ${files})
  else()
    add_library(${A_NAME} SHARED ${files})
  endif()
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_LIBS})
  dov_warnings(${A_NAME})
endfunction()

# dov_plugin(NAME name DIRS dir... LIBS lib...): a shared library the host loads at run time.
function(dov_plugin)
  cmake_parse_arguments(A "" "NAME" "DIRS;LIBS" ${ARGN})
  dov_folder_sources(files ${A_DIRS})
  if(NOT files)
    message(STATUS "${A_NAME}: no sources yet, not built")
    return()
  endif()
  add_library(${A_NAME} MODULE ${files})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  set_target_properties(${A_NAME} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${DOV_PLUGIN_OUTPUT_DIRECTORY}
    PREFIX "lib")
  dov_warnings(${A_NAME})
endfunction()

# dov_tests(LIBS lib... [LABELS label...]): every tst_*.cpp of the current folder becomes one test
# executable named after the file, run by CTest under the X server the test command provides.
function(dov_tests)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;EXTRA_SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix ${rel})
    set(target ${prefix}_${name})
    add_executable(${target} ${src} ${A_EXTRA_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${A_LIBS} Qt5::Test)
    target_compile_definitions(${target} PRIVATE
      DOV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DOV_BINARY_DIR="${CMAKE_BINARY_DIR}")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    dov_warnings(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      LABELS "${A_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8")
  endforeach()
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so that a new part of the tree joins the
# build without editing its parent.
function(dov_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# dov_benchmark(NAME name SOURCES src... LIBS lib...): a benchmark executable in bin/.
function(dov_benchmark)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  find_package(benchmark REQUIRED)
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark)
  target_compile_definitions(${A_NAME} PRIVATE DOV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  dov_warnings(${A_NAME})
endfunction()

# dov_fuzzer(NAME name SOURCES src... LIBS lib...): a libFuzzer target (clang only).
function(dov_fuzzer)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS})
  target_compile_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  dov_warnings(${A_NAME})
endfunction()

# dov_icon_resources(TARGET target PREFIX /resource/prefix ROOT folder): renders every SVG under
# ROOT into a PNG of the same relative path, and compiles them into `target` as resources under
# PREFIX (":/<prefix>/<relative path>.png"). Call it where `target` is defined.
function(dov_icon_resources)
  cmake_parse_arguments(A "" "TARGET;PREFIX;ROOT" "" ${ARGN})
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${A_ROOT} ${A_ROOT}/*.svg)
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}_icons)
  set(qrc ${outdir}/${A_TARGET}_icons.qrc)
  set(pngs)
  set(entries "")
  foreach(svg ${svgs})
    string(REGEX REPLACE "\\.svg$" ".png" png ${svg})
    get_filename_component(pngdir ${outdir}/${png} DIRECTORY)
    add_custom_command(OUTPUT ${outdir}/${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pngdir}
      COMMAND svgrender ${A_ROOT}/${svg} ${outdir}/${png}
      DEPENDS svgrender ${A_ROOT}/${svg}
      COMMENT "Rendering icon ${png}" VERBATIM)
    list(APPEND pngs ${outdir}/${png})
    string(APPEND entries "    <file>${png}</file>\n")
  endforeach()
  file(WRITE ${qrc}.in "<RCC>\n  <qresource prefix=\"${A_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${qrc}.in ${qrc} COPYONLY)
  set_property(SOURCE ${qrc} PROPERTY SKIP_AUTORCC ON)
  qt5_add_resources(compiled ${qrc} OPTIONS -name ${A_TARGET}_icons)
  set_property(SOURCE ${compiled} APPEND PROPERTY OBJECT_DEPENDS ${pngs})
  target_sources(${A_TARGET} PRIVATE ${compiled} ${pngs})
endfunction()
