// Checks a program file after an installation, for the fake-host and the
// real-terminal tests alike.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/host/install_record.h"

// Success when after is before with only the directory, its zero and the
// mark 1 written into the record at offset.
inline ::testing::AssertionResult only_record_changed(const std::string& before, const std::string& after, long offset,
                                                      const std::string& directory) {
  const size_t at = static_cast<size_t>(offset);
  const size_t text_end = at + directory.size() + 1;
  const size_t mark = at + install_dir_size;
  if (after.size() != before.size() || after.size() < mark + 2) {
    return ::testing::AssertionFailure() << "the file's size changed or it holds no record";
  }
  if (after.compare(at, directory.size() + 1, directory.c_str(), directory.size() + 1) != 0) {
    return ::testing::AssertionFailure() << "the record's text is not " << directory << " and a zero";
  }
  if (after[mark] != 1 || after[mark + 1] != 0) {
    return ::testing::AssertionFailure() << "the installed mark is not 1";
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if ((i < at || i >= text_end) && i != mark && before[i] != after[i]) {
      return ::testing::AssertionFailure() << "byte " << i << " changed";
    }
  }
  return ::testing::AssertionSuccess();
}
