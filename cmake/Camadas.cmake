# The layers, as the includes of the product's folders must keep them: each
# folder (a "unit") includes only itself and the units it names here, all of
# them beneath it. Run as a test (cmake -DRAIZ=<source root> -P Camadas.cmake);
# any include upward or sideways is listed by file and line, and fails it.
# The link graph enforces the big layers too; this also keeps the order of the
# folders inside one library (views/) and the engines apart from the windows.
set(unidades
  platform model nucleo controls
  modules/regression/engine modules/regression modules/spatial modules/dataops modules/correlations
  ui views/charts views/data views/modelo views/wizard views/equation views/diagnostics
  report app dbmanager tools)
set(abaixo_platform "")
set(abaixo_model platform)
set(abaixo_nucleo model platform)
set(abaixo_controls model platform)
set(abaixo_modules/regression/engine model platform)
set(abaixo_modules/regression modules/regression/engine controls model platform)
set(abaixo_modules/spatial nucleo model platform)
set(abaixo_modules/dataops controls model platform)
set(abaixo_modules/correlations model platform)
set(abaixo_ui controls model platform)
set(abaixo_views/charts ui controls model platform)
set(abaixo_views/data views/charts ui controls model platform)
set(abaixo_views/modelo views/charts ui controls model platform)
set(abaixo_views/wizard ui controls model platform)
set(abaixo_views/equation views/data views/charts ui controls model platform)
set(abaixo_views/diagnostics views/equation views/modelo views/data views/charts ui modules/spatial nucleo
    controls model platform)
set(abaixo_report ui controls model platform)
set(abaixo_app views/diagnostics views/equation views/modelo views/wizard views/data views/charts report ui
    modules/spatial modules/regression/engine nucleo controls model platform)
set(abaixo_dbmanager controls model platform)
set(abaixo_tools model platform)

if(NOT RAIZ)
  message(FATAL_ERROR "Camadas.cmake: -DRAIZ=<source root> is missing")
endif()

# The unit of an included path ("views/data/X.h" -> views/data); empty for
# what is no unit of the product (Qt, the standard library, a file beside).
function(unidade_de caminho saida)
  set(achada "")
  set(maior 0)
  foreach(u ${unidades})
    string(LENGTH "${u}/" n)
    string(SUBSTRING "${caminho}" 0 ${n} prefixo)
    if(prefixo STREQUAL "${u}/" AND n GREATER maior)
      set(achada ${u})
      set(maior ${n})
    endif()
  endforeach()
  set(${saida} "${achada}" PARENT_SCOPE)
endfunction()

set(falhas "")
set(lidos 0)
foreach(u ${unidades})
  file(GLOB_RECURSE fontes "${RAIZ}/${u}/*.cpp" "${RAIZ}/${u}/*.h")
  foreach(f ${fontes})
    file(RELATIVE_PATH rel "${RAIZ}" "${f}")
    unidade_de("${rel}" dono)
    if(NOT dono STREQUAL u)
      continue()  # a file of a unit inside this one is checked as its own
    endif()
    math(EXPR lidos "${lidos} + 1")
    file(STRINGS "${f}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l ${linhas})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
      unidade_de("${inc}" alvo)
      if(alvo STREQUAL "" OR alvo STREQUAL u)
        continue()
      endif()
      list(FIND abaixo_${u} "${alvo}" i)
      if(i EQUAL -1)
        list(APPEND falhas "${rel}: #include \"${inc}\" (${u} may not include ${alvo})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(lidos EQUAL 0)
  message(FATAL_ERROR "Camadas.cmake: no source read under ${RAIZ}")
endif()
if(falhas)
  list(LENGTH falhas n)
  string(REPLACE ";" "\n" texto "${falhas}")
  message(FATAL_ERROR "${n} include(s) against the layers:\n${texto}")
endif()
message(STATUS "layers: ${lidos} files, every include beneath its folder")
