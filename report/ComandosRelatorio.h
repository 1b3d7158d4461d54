/*
 * Gives the report editor's commands local names inside the relatorio namespace, each equal to the
 * application's shared command id. Because the enum is anonymous, its names are plain ints that
 * can be compared directly with a command id.
 */
#pragma once
#include "ui/Comandos.h"
// Command ids the report editor answers.
namespace relatorio {
enum : int {
  Negrito = ID_NEGRITO, CorTexto = ID_COR_TEXTO, Italico = ID_ITALICO, Sublinhado = ID_SUBLINHADO,
  CorFundo = ID_COR_FUNDO,
  Centraliza = ID_CENTRALIZAR, AlinhaEsquerda = ID_ALINHAR_ESQUERDA, AlinhaDireita = ID_ALINHAR_DIREITA,
  Marcadores = ID_MARCADORES,
  DataHora = ID_DATA_HORA, Paragrafo = ID_PARAGRAFO, Tabulacoes = ID_TABULACOES, Opcoes = ID_OPCOES,
  // Resultados is the command that ModeloRelatorio::Registra binds to building a results report
  // from a model.
  Resultados = ID_RESULTADOS,
  Fechar = ID_FILE_CLOSE, Salvar = ID_FILE_SAVE, SalvarComo = ID_FILE_SAVE_AS, ConfiguraPagina = ID_FILE_PAGE_SETUP,
  Imprime = ID_FILE_PRINT,
  ImprimeDireto = ID_FILE_PRINT_DIRECT, Visualiza = ID_FILE_PRINT_PREVIEW, Enviar = ID_FILE_SEND_MAIL,
  Limpar = ID_EDIT_CLEAR, Copiar = ID_EDIT_COPY, Recortar = ID_EDIT_CUT, Localizar = ID_EDIT_FIND,
  Colar = ID_EDIT_PASTE, ColarEspecial = ID_EDIT_PASTE_SPECIAL,
  LocalizarProxima = ID_EDIT_REPEAT, Substituir = ID_EDIT_REPLACE, SelecionarTudo = ID_EDIT_SELECT_ALL,
  Desfazer = ID_EDIT_UNDO, Refazer = ID_EDIT_REDO,
};
}  // namespace relatorio
