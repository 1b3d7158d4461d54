# The layers, as the includes of the product's folders must keep them: each
# folder (a "unit") includes only itself and the units it names here, all of
# them beneath it. Run as a test (cmake -DRAIZ=<source root>
# -DINCLUSOES=<build>/camadas_inclusoes.cmake -P Camadas.cmake); any include
# upward or sideways is listed by file and line, and fails it. An include
# names the file the compiler takes: beside the including file, else through
# the include path of the targets the unit's sources build in (INCLUSOES,
# written by tarsolin_inclusoes_camadas), so a bare name ("CMainFrame.h")
# found through another folder's include directory is that folder's.
# -DAUTOTESTE=<folder> checks the test itself on trees planted there.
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

# The test of the test: small trees, each with the include path its targets
# would give, and whether the layers hold in them.
if(AUTOTESTE)
  set(casos acima_pelo_nome acima_pelo_caminho acima_relativo abaixo_pelo_nome nome_ao_lado)
  set(falha_acima_pelo_nome "views/data/Janela.cpp: #include \"CMainFrame.h\" (views/data may not include app)")
  set(falha_acima_pelo_caminho "views/data/Janela.cpp: #include \"app/CMainFrame.h\" (views/data may not include app)")
  set(falha_acima_relativo "views/data/Janela.cpp: #include \"../../app/CMainFrame.h\" (views/data may not include app)")
  set(inclui_acima_pelo_nome "CMainFrame.h")
  set(inclui_acima_pelo_caminho "app/CMainFrame.h")
  set(inclui_acima_relativo "../../app/CMainFrame.h")
  set(inclui_abaixo_pelo_nome "CHoverButton.h")
  set(inclui_nome_ao_lado "Janela.h")
  set(erros "")
  foreach(caso ${casos})
    set(r "${AUTOTESTE}/${caso}")
    file(REMOVE_RECURSE "${r}")
    file(WRITE "${r}/app/CMainFrame.h" "#pragma once\n")
    file(WRITE "${r}/controls/CHoverButton.h" "#pragma once\n")
    file(WRITE "${r}/dbmanager/Janela.h" "#pragma once\n")
    file(WRITE "${r}/views/data/Janela.h" "#pragma once\n")
    file(WRITE "${r}/views/data/Janela.cpp" "#include \"${inclui_${caso}}\"\n#include <QWidget>\n")
    # The windows' target sees the root, the widgets' folder and, wrongly
    # (as a target_include_directories of it would make it), the shell's.
    file(WRITE "${r}/inclusoes.cmake"
         "list(APPEND alvos views)\nset(base_views \"${r}/views\")\nset(fontes_views \"data/Janela.cpp\")\n"
         "set(inclusoes_views \"${r};${r}/controls;${r}/app;${r}/dbmanager\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${r} -DINCLUSOES=${r}/inclusoes.cmake -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE status OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(DEFINED falha_${caso})
      # The message comes wrapped in lines: compared with every run of blanks as one.
      string(REGEX REPLACE "[ \t\r\n]+" " " corrida "${saida}")
      string(FIND "${corrida}" "${falha_${caso}}" achou)
      if(status EQUAL 0 OR achou EQUAL -1)
        list(APPEND erros "${caso}: not refused as \"${falha_${caso}}\" (status ${status}):\n${saida}")
      endif()
    elseif(NOT status EQUAL 0)
      list(APPEND erros "${caso}: refused (status ${status}):\n${saida}")
    endif()
  endforeach()
  if(erros)
    string(REPLACE ";" "\n" texto "${erros}")
    message(FATAL_ERROR "Camadas.cmake judged its planted trees wrong:\n${texto}")
  endif()
  list(LENGTH casos n)
  message(STATUS "layers self-test: ${n} planted trees judged right")
  return()
endif()

if(NOT RAIZ)
  message(FATAL_ERROR "Camadas.cmake: -DRAIZ=<source root> is missing")
endif()
cmake_path(NORMAL_PATH RAIZ)
string(REGEX REPLACE "/$" "" RAIZ "${RAIZ}")

# The unit of a path from the root ("views/data/X.h" -> views/data); empty
# for what is no unit of the product (Qt, the standard library, the build).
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

# Each unit's include path: those of the targets its sources build in, the
# directories inside the source root only.
if(INCLUSOES)
  include(${INCLUSOES})
endif()
foreach(t ${alvos})
  set(dirs "")
  foreach(d ${inclusoes_${t}})
    cmake_path(IS_PREFIX RAIZ "${d}" NORMALIZE dentro)
    if(dentro)
      list(APPEND dirs "${d}")
    endif()
  endforeach()
  foreach(f ${fontes_${t}})
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${base_${t}}" NORMALIZE)
    cmake_path(IS_PREFIX RAIZ "${f}" NORMALIZE dentro)
    if(NOT dentro)
      continue()
    endif()
    file(RELATIVE_PATH rel "${RAIZ}" "${f}")
    unidade_de("${rel}" u)
    if(u)
      list(APPEND caminho_${u} ${dirs})
    endif()
  endforeach()
endforeach()
foreach(u ${unidades})
  if(DEFINED caminho_${u})
    list(REMOVE_DUPLICATES caminho_${u})
  endif()
endforeach()

# The unit of the file `inc` names from `pasta` in unit `u`: beside the file,
# else the first of the unit's include directories (the root last) that holds
# it; a name found nowhere (a system header) by its own prefix.
function(unidade_incluida inc pasta u saida)
  foreach(d "${pasta}" ${caminho_${u}} "${RAIZ}")
    set(c "${d}/${inc}")
    if(EXISTS "${c}" AND NOT IS_DIRECTORY "${c}")
      cmake_path(NORMAL_PATH c)
      cmake_path(IS_PREFIX RAIZ "${c}" dentro)
      if(NOT dentro)
        set(${saida} "" PARENT_SCOPE)
        return()
      endif()
      file(RELATIVE_PATH rel "${RAIZ}" "${c}")
      unidade_de("${rel}" alvo)
      set(${saida} "${alvo}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  unidade_de("${inc}" alvo)
  set(${saida} "${alvo}" PARENT_SCOPE)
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
    get_filename_component(pasta "${f}" DIRECTORY)
    file(STRINGS "${f}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(l ${linhas})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${l}")
      unidade_incluida("${inc}" "${pasta}" ${u} alvo)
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
