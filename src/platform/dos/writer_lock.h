// One writer at a time for the run log and the resident's request: velmak's
// starts, continuation mode and the resident each change them only while
// they hold this lock (a lock file in the state directory, which goes with
// its holder's death).
#pragma once

class WriterLock {
 public:
  // Waits for the lock; without a state directory it goes on unlocked.
  WriterLock();
  // Waits at most wait_ms; held() tells whether it came.
  explicit WriterLock(int wait_ms);
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  bool held() const { return held_; }

 private:
  void take(int wait_ms);

  int fd_ = -1;
  bool held_ = false;
};
