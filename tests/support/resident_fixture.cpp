#include "support/resident_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/dos/resident_block_file.h"

ResidentFixture::ResidentFixture() : state_variable_("VELMAK_STATE_DIR", state_dir_.path().string()) {
  const BlockFileResult block = open_block_file(true);
  if (block.fd < 0 || !take_resident_lock(block.fd)) {
    throw std::runtime_error("cannot hold the resident block: " + block.error);
  }
  fd_ = block.fd;
  write(resident_signature_offset, std::string(resident_signature, resident_signature_length));
}

ResidentFixture::~ResidentFixture() { unload(); }

void ResidentFixture::unload() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

std::string ResidentFixture::read(int offset, int length) const {
  std::string bytes(static_cast<size_t>(length), '\0');
  const int fd = open(resident_block_path().c_str(), O_RDONLY);
  if (fd >= 0) {
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), offset);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    close(fd);
  }
  return bytes;
}

void ResidentFixture::write(int offset, const std::string& bytes) const {
  const int fd = open(resident_block_path().c_str(), O_WRONLY);
  if (fd >= 0) {
    if (pwrite(fd, bytes.data(), bytes.size(), offset) < 0) {
      close(fd);
      throw std::runtime_error("cannot write the resident block");
    }
    close(fd);
  }
}
