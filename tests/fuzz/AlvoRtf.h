#pragma once
// The report editor's rich-text fuzz target. An input is the bytes of a file
// as the editor opens it or as the clipboard hands it over, with no edits:
// the reader meets text, and the fuzzer makes text well.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Reads one input into a document, lays it out as the editor shows it, writes
// it and reads that back; the empty text when every check held, otherwise
// what failed.
std::string VerificaRtf(const uint8_t* dados, std::size_t tamanho);

}  // namespace fuzz
