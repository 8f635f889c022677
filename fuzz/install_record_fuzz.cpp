// A program file of any bytes, as velmak-setdir and the installation routine
// read and patch it. The record found lies whole inside the file; writing it
// changes the directory, its zero and the mark and nothing else, and the record
// is found in the same place afterwards.
#include <string>

#include "platform/host/install_record.h"
#include "support/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSession& session = FuzzSession::get();
  session.reset();
  const std::string before(input_text(data, size));
  session.write_file("VELMAK.EXE", before);
  const std::string program = (session.root() / "VELMAK.EXE").string();
  const long offset = find_install_record(program);
  FUZZ_CHECK(offset >= -1);
  if (offset < 0) {
    FUZZ_CHECK(!write_install_record(program, "C:\\VELMAK").ok);
    FUZZ_CHECK(session.read_file("VELMAK.EXE") == before);
    return 0;
  }
  const auto at = static_cast<size_t>(offset);
  FUZZ_CHECK(at + install_area_size <= size);
  const std::string directory = "C:\\VELMAK";
  FUZZ_CHECK(write_install_record(program, directory).ok);
  std::string expected = before;
  expected.replace(at, directory.size() + 1, directory.c_str(), directory.size() + 1);
  expected[at + install_dir_size] = 1;
  expected[at + install_dir_size + 1] = 0;
  FUZZ_CHECK(session.read_file("VELMAK.EXE") == expected);
  FUZZ_CHECK(find_install_record(program) == offset);
  return 0;
}
