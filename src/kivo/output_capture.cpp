#include "kivo/output_capture.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/host/utf8_text.h"

namespace {

constexpr size_t read_bytes = 1 << 20;
constexpr int pipe_bytes = 1 << 20;
constexpr std::string_view cut_marker = " [line goes on]";

// A program's own line stays as it wrote it, but kivo.log stays UTF-8 with
// its control characters shown: any other byte is escaped.
std::string logged_output(const std::string& bytes) { return printable(utf8_escaped(bytes), "\t"); }

}  // namespace

OutputCapture::~OutputCapture() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

int OutputCapture::open(std::string source, std::string& error) {
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return -1;
  }
  // Only the resident's end: the program writes as to any pipe.
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
  // Room for a burst of output while the relay writes the last one out.
  fcntl(ends[0], F_SETPIPE_SZ, pipe_bytes);
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = ends[0];
  source_ = std::move(source);
  partial_.clear();
  return ends[1];
}

void OutputCapture::read_available(KivoLog& log) { read_some(log, read_bytes); }

void OutputCapture::read_now(KivoLog& log) {
  int waiting = 0;
  if (fd_ >= 0 && ioctl(fd_, FIONREAD, &waiting) == 0) {
    // No more than is there now: a process left behind may write on and on.
    for (size_t left = static_cast<size_t>(waiting); left > 0;) {
      const size_t most = std::min(left, read_bytes);
      if (!read_some(log, most)) {
        break;
      }
      left -= most;
    }
  }
  log_partial(log);
}

bool OutputCapture::read_some(KivoLog& log, size_t most) {
  if (fd_ < 0) {
    return false;
  }
  buffer_.resize(read_bytes);
  ssize_t got = -1;
  do {
    got = read(fd_, buffer_.data(), std::min(most, buffer_.size()));
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    take({buffer_.data(), static_cast<size_t>(got)}, log);
    return true;
  }
  if (got < 0 && errno == EAGAIN) {
    return true;
  }
  close_pipe(log);
  return false;
}

void OutputCapture::take(std::string_view bytes, KivoLog& log) {
  std::vector<std::string> lines;
  for (size_t end = bytes.find('\n'); !bytes.empty(); end = bytes.find('\n')) {
    const size_t piece = std::min(end, bytes.size());
    const size_t room = max_line_bytes - partial_.size();
    if (piece > room) {
      lines.push_back(logged_output(partial_ + std::string(bytes.substr(0, room))) + std::string(cut_marker));
      partial_.clear();
      bytes.remove_prefix(room);
      continue;
    }
    partial_.append(bytes.substr(0, piece));
    if (end == std::string_view::npos) {
      break;
    }
    lines.push_back(logged_output(partial_));
    partial_.clear();
    bytes.remove_prefix(piece + 1);
  }
  log_lines(lines, log);
}

void OutputCapture::log_lines(const std::vector<std::string>& lines, KivoLog& log) {
  // What one read brought goes into the log at once.
  log.lines_from(source_, lines);
  for (size_t i = lines.size() > kept_lines ? lines.size() - kept_lines : 0; i < lines.size(); ++i) {
    last_lines_.push_back(lines[i]);
    if (last_lines_.size() > kept_lines) {
      last_lines_.pop_front();
    }
  }
}

void OutputCapture::log_partial(KivoLog& log) {
  if (!partial_.empty()) {
    log_lines({logged_output(partial_)}, log);
    partial_.clear();
  }
}

void OutputCapture::close_pipe(KivoLog& log) {
  log_partial(log);
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}
