# Shared build settings for the project's own targets.

set(TARSOLIN_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

function(tarsolin_target tgt)
  target_compile_options(${tgt} PRIVATE ${TARSOLIN_WARNINGS})
  # STB_GNU_UNIQUE symbols (template statics, Qt meta-types) would pin a
  # loadable module after dlclose, carrying its statics from one call to the
  # next; the static libraries the modules link need the flag as well. Clang
  # never emits such symbols and has no such flag.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${tgt} PRIVATE -fno-gnu-unique)
  endif()
  set(sanitizers)
  if(TARSOLIN_ASAN)
    list(APPEND sanitizers address)
  endif()
  if(TARSOLIN_UBSAN)
    list(APPEND sanitizers undefined)
  endif()
  if(sanitizers)
    list(JOIN sanitizers "," lista)
    target_compile_options(${tgt} PRIVATE -fsanitize=${lista} -fno-omit-frame-pointer)
    target_link_options(${tgt} PRIVATE -fsanitize=${lista})
    if(TARSOLIN_UBSAN)
      # Undefined behaviour ends the run, so a test that meets it fails.
      target_compile_options(${tgt} PRIVATE -fno-sanitize-recover=undefined)
    endif()
  endif()
  if(TARSOLIN_FUZZ)
    # Coverage for the fuzzer in everything the fuzz target links.
    target_compile_options(${tgt} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# With TARSOLIN_PCH (off by default: slower here), a target that includes Qt
# headers gets a shared precompiled header: the widget umbrella
# (cmake/pch_qt.h) when it compiles against Qt Widgets, the QtCore one
# (cmake/pch_qtcore.h) otherwise, so a library without windows never sees a
# widget header it does not include. Each header is compiled once per kind of
# target (loadable modules hide their symbols, the rest do not; Qt makes every
# target -fPIC) and every target of that kind reuses it; one copy per target
# would cost ~300 MB and ~20 s each. Every file includes what it uses, so the
# default build checks that.
function(tarsolin_pch_host qt kind saida)
  # tarsolin_pch_code, tarsolin_pch_module; tarsolin_pch_core_code, ...
  if(qt STREQUAL "widgets")
    set(host tarsolin_pch_${kind})
  else()
    set(host tarsolin_pch_core_${kind})
  endif()
  set(${saida} ${host} PARENT_SCOPE)
  if(TARGET ${host})
    return()
  endif()
  set(src ${PROJECT_BINARY_DIR}/${host}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "int ${host}() { return 0; }\n")
  endif()
  add_library(${host} OBJECT ${src})
  set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(kind STREQUAL "module")
    set_target_properties(${host} PROPERTIES
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  tarsolin_target(${host})
  if(qt STREQUAL "widgets")
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
    target_precompile_headers(${host} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_qt.h)
  else()
    target_link_libraries(${host} PRIVATE Qt6::Core)
    target_precompile_headers(${host} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_qtcore.h)
  endif()
endfunction()

# Whether `tgt` compiles against Qt Widgets: Qt6::Widgets among its own link
# libraries or the usage requirements they pass on (link-only items pass none).
function(tarsolin_usa_widgets tgt saida)
  get_target_property(itens ${tgt} LINK_LIBRARIES)
  set(vistos ${tgt})
  set(usa OFF)
  while(itens)
    list(POP_FRONT itens item)
    if(NOT item OR item MATCHES "^::@" OR item MATCHES "^\\$<")
      continue()
    endif()
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(real ${item} ALIASED_TARGET)
    if(real)
      set(item ${real})
    endif()
    if(item IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(usa ON)
      break()
    endif()
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND itens ${interface})
    endif()
  endwhile()
  set(${saida} ${usa} PARENT_SCOPE)
endfunction()

# Gives each registered target its precompiled header once the whole tree is
# configured and every target's link libraries are known.
function(tarsolin_atribui_pch)
  get_property(alvos GLOBAL PROPERTY TARSOLIN_ALVOS_PCH)
  foreach(tgt ${alvos})
    get_target_property(type ${tgt} TYPE)
    get_target_property(visibilidade ${tgt} CXX_VISIBILITY_PRESET)
    # clang refuses a precompiled header built with another default visibility:
    # a library that hides its symbols takes the modules' header there.
    if(type STREQUAL "MODULE_LIBRARY" OR (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND visibilidade STREQUAL "hidden"))
      set(kind module)
    else()
      set(kind code)
    endif()
    tarsolin_usa_widgets(${tgt} widgets)
    if(widgets)
      set(qt widgets)
    else()
      set(qt core)
    endif()
    tarsolin_pch_host(${qt} ${kind} host)
    target_precompile_headers(${tgt} REUSE_FROM ${host})
  endforeach()
endfunction()

function(tarsolin_qt_target tgt)
  tarsolin_target(${tgt})
  if(NOT TARSOLIN_PCH)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY TARSOLIN_ALVOS_PCH ${tgt})
  get_property(adiado GLOBAL PROPERTY TARSOLIN_PCH_ADIADO)
  if(NOT adiado)
    set_property(GLOBAL PROPERTY TARSOLIN_PCH_ADIADO ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tarsolin_atribui_pch)
  endif()
endfunction()

# A loadable module: no lib prefix, hidden symbols, one exported C function.
function(tarsolin_module tgt)
  add_library(${tgt} MODULE ${ARGN})
  set_target_properties(${tgt} PROPERTIES PREFIX "" SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${tgt} PRIVATE -Wl,--no-undefined)
  tarsolin_qt_target(${tgt})
endfunction()

# One GoogleTest executable per folder under tests/, all its *.cpp files.
# With QT_APP first among the libraries, the tests run inside one QApplication.
function(tarsolin_test_folder name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(libs ${ARGN})
  if(libs AND "${ARGV1}" STREQUAL "QT_APP")
    list(REMOVE_AT libs 0)
    list(APPEND srcs ${PROJECT_SOURCE_DIR}/tests/support/AmbienteQt.cpp)
  endif()
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main Qt6::Test)
  tarsolin_qt_target(${name}_tests)
  target_compile_definitions(${name}_tests PRIVATE TARSOLIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${TARSOLIN_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
endfunction()

# Writes, for the layer test (cmake/Camadas.cmake), the sources and the
# include path of every target of the product's folders (all but tests/ and
# bench/), so that an include found by bare name through an include
# directory resolves to the file the compiler takes. The include path is
# the whole one, what the target's link libraries bring included.
function(tarsolin_inclusoes_camadas saida)
  set(pastas ${PROJECT_SOURCE_DIR})
  set(conteudo "")
  while(pastas)
    list(POP_FRONT pastas pasta)
    get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
    foreach(s ${subpastas})
      if(NOT s MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
        list(APPEND pastas ${s})
      endif()
    endforeach()
    if(pasta STREQUAL PROJECT_SOURCE_DIR)
      continue()
    endif()
    get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${alvos})
      get_target_property(tipo ${t} TYPE)
      if(tipo STREQUAL "INTERFACE_LIBRARY" OR tipo STREQUAL "UTILITY")
        continue()
      endif()
      string(APPEND conteudo "list(APPEND alvos ${t})\n"
             "set(base_${t} \"${pasta}\")\n"
             "set(fontes_${t} \"$<TARGET_PROPERTY:${t},SOURCES>\")\n"
             "set(inclusoes_${t} \"$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>\")\n")
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${saida} CONTENT "${conteudo}")
endfunction()
