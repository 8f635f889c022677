// Finding a named section in an ELF64 program file.
#pragma once

#include <cstddef>
#include <string>

// File offset of the section called name when it holds at least min_size bytes
// of the file's own (PROGBITS); -1 for any other file, damaged ones included.
long elf_section_offset(const std::string& file, const std::string& name, size_t min_size);
