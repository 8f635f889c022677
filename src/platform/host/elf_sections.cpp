/*
 * Walks the section table of an ELF64 file and answers with the file offset of one named section.
 * elf_section_offset checks the ELF header, then section 0, then the section name table, and only
 * then compares names; a failure at any of these stages gives -1. The reads go through ElfFile,
 * which checks them against the file's size and owns the descriptor for the length of the search.
 */
#include "platform/host/elf_sections.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

class ElfFile {
 public:
  explicit ElfFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    // After a failed open, or for anything but a regular file, size_ stays 0, so read refuses any
    // non-empty request before it uses the descriptor.
    if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
      size_ = static_cast<uint64_t>(info.st_size);
    }
  }
  ~ElfFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  uint64_t size() const { return size_; }

  // Reads length bytes at offset; false when any of them lies outside the file.
  bool read(uint64_t offset, void* target, uint64_t length) const {
    // The subtraction cannot wrap once offset is known to fit, as offset + length could. With size
    // 100, offset 90 and length 20, 20 > 10 refuses the read.
    if (offset > size_ || length > size_ - offset) {
      return false;
    }
    return pread(fd_, target, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The lower bound on e_shentsize also makes it non-zero, which the division in section_header
// relies on.
bool sound_header(const Elf64_Ehdr& header) {
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
         header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_shoff != 0 && header.e_shentsize >= sizeof(Elf64_Shdr);
}

std::optional<Elf64_Shdr> section_header(const ElfFile& file, const Elf64_Ehdr& header, uint64_t index) {
  Elf64_Shdr section{};
  // Bounding index by division first keeps its product with e_shentsize within the file's size, so
  // the product cannot wrap.
  if (index > file.size() / header.e_shentsize ||
      !file.read(header.e_shoff + index * header.e_shentsize, &section, sizeof section)) {
    return std::nullopt;
  }
  return section;
}

bool name_is(const ElfFile& file, const Elf64_Shdr& names, uint32_t name_offset, const std::string& name) {
  // One byte more than the name brings the terminating NUL into the comparison, so a search for
  // .text does not accept .text2.
  std::string found(name.size() + 1, '\0');
  return name_offset < names.sh_size && found.size() <= names.sh_size - name_offset &&
         file.read(names.sh_offset + name_offset, found.data(), found.size()) &&
         std::memcmp(found.c_str(), name.c_str(), found.size()) == 0;
}

// Whether [a, a + a_length) and [b, b + b_length) share a byte, without overflow.
bool overlaps(uint64_t a, uint64_t a_length, uint64_t b, uint64_t b_length) {
  // [10, 15) and [14, 20) overlap, as 4 < 5; [10, 14) and [14, 20) only touch, as 4 < 4 fails.
  return a < b ? b - a < a_length : a - b < b_length;
}

}  // namespace

long elf_section_offset(const std::string& path, const std::string& name, size_t min_size) {
  const ElfFile file{path};
  Elf64_Ehdr header{};
  if (!file.read(0, &header, sizeof header) || !sound_header(header)) {
    return -1;
  }
  // With many sections the real count and the name table's index live in section 0.
  const std::optional<Elf64_Shdr> first = section_header(file, header, 0);
  if (!first) {
    return -1;
  }
  const uint64_t count = header.e_shnum != 0 ? header.e_shnum : first->sh_size;
  const uint64_t names_index = header.e_shstrndx != SHN_XINDEX ? header.e_shstrndx : first->sh_link;
  const std::optional<Elf64_Shdr> names = section_header(file, header, names_index);
  if (!names || names->sh_type != SHT_STRTAB) {
    return -1;
  }
  // Index 0 is ELF's reserved entry, so the search starts at 1.
  for (uint64_t index = 1; index < count; ++index) {
    const std::optional<Elf64_Shdr> section = section_header(file, header, index);
    if (!section) {
      return -1;
    }
    if (name_is(file, *names, section->sh_name, name)) {
      const bool holds = section->sh_type == SHT_PROGBITS && section->sh_size >= min_size &&
                         section->sh_offset <= file.size() && min_size <= file.size() - section->sh_offset;
      // A damaged file may lay the section over the headers or the names that
      // find it; writing there would leave no program and no record.
      const uint64_t table_length = std::min(count, file.size()) * header.e_shentsize;
      const bool apart = !overlaps(section->sh_offset, min_size, 0, sizeof header) &&
                         !overlaps(section->sh_offset, min_size, header.e_shoff, table_length) &&
                         !overlaps(section->sh_offset, min_size, names->sh_offset, names->sh_size);
      // The first section of the right name decides: if it is unfit, no later one of the same name
      // is tried.
      return holds && apart ? static_cast<long>(section->sh_offset) : -1;
    }
  }
  return -1;
}
