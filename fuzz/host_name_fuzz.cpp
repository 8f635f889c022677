// Any host entry name: the DOS name it goes by is one DOS can hold, in upper
// case, the same every time; an alias has its "~"; and as the only entry of a
// directory, and beside a twin in case, the name leads back to the entry it
// came from, as lookup and listing both have it.
#include <string>
#include <string_view>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/host_files.h"
#include "platform/dos/host_names.h"
#include "support/fuzz_session.h"

namespace {

constexpr size_t host_name_max = 255;

bool usable_host_name(std::string_view name) {
  return !name.empty() && name.size() <= host_name_max && name != "." && name != ".." &&
         name.find_first_of(std::string_view{"/\0", 2}) == std::string_view::npos;
}

void check_lookup(const std::string& directory, const std::string& name, const std::string& dos_name) {
  const EntryLookup lookup = look_up_entry(directory, dos_name);
  FUZZ_CHECK(lookup.host_name == name);
  FUZZ_CHECK(lookup.sharing.empty());
  FUZZ_CHECK(look_up_entry(directory, dos_upper(dos_name)).host_name == name);
  bool listed = false;
  for (const DosEntry& entry : dos_entries(directory)) {
    listed = listed || (entry.host_name == name && entry.dos_name == dos_name);
  }
  FUZZ_CHECK(listed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name{input_text(data, size)};
  const DosEntryName entry = dos_entry_name(name);
  FUZZ_CHECK(is_dos_name(entry.name));
  FUZZ_CHECK(entry.name == dos_upper(entry.name));
  FUZZ_CHECK(entry.alias == (entry.name.find('~') != std::string::npos && !exact_dos_name(name)));
  const DosEntryName again = dos_entry_name(name);
  FUZZ_CHECK(again.name == entry.name && again.alias == entry.alias);
  if (!usable_host_name(name)) {
    return 0;
  }
  FuzzSession& session = FuzzSession::get();
  session.reset();
  session.write_file("ONE/" + name, "");
  const std::string directory = (session.root() / "ONE").string();
  check_lookup(directory, name, entry.name);

  // An alias belongs to the long name alone: another entry beside it does not move it.
  const std::string twin = name + "x";
  session.write_file("ONE/" + twin, "");
  if (dos_entry_name(twin).name != entry.name) {
    check_lookup(directory, name, entry.name);
  }
  return 0;
}
