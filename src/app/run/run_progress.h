#pragma once
// How far a run is in bytes, how fast it reads and how long it still needs:
// the figures of the terminal's progress line and of the window's title. Times
// are given by the caller, so the figures follow from what happened and not
// from when it is asked.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class TRunProgress final {
 public:
  using TClock = std::chrono::steady_clock;

  // A run over files of `totalBytes` together starts at `now`, with
  // `doneBytes` of them done before it (by a run it resumes).
  void Start(std::int64_t totalBytes, TClock::time_point now, std::int64_t doneBytes = 0);
  // The run has moved on, at `now`, to the next node, a file of `size` bytes
  // (0 for a folder or a file of unknown size); the one before it counts as
  // done in full, read or not, since the run will not come back to it.
  void NodeReached(std::int64_t size, TClock::time_point now);
  // The current file has been read up to `bytes`; a file read again from its
  // start counts from nothing.
  void FileRead(std::int64_t bytes, TClock::time_point now);

  std::int64_t DoneBytes() const { return FFinished + FCurrentRead; }
  std::int64_t TotalBytes() const { return FTotal; }
  // Bytes done per second over the last few seconds, every byte of every node
  // left counted whether or not its reading was seen; negative while too
  // little time has passed to tell.
  double Speed(TClock::time_point now) const;

  // Seconds until the run is through at the present speed; negative while
  // that cannot be told.
  double SecondsLeft(TClock::time_point now) const;
  // The whole percentage of the bytes done, 0 to 100.
  int DonePercent() const;

  // "1.2 GB of 4.0 GB, 85.2 MB/s, 0:33 left"
  std::string Text(TClock::time_point now) const;
  // "42% - 1.20 GB/s - 0:35 left": short enough for a title bar.
  std::string ShortText(TClock::time_point now) const;

 private:
  struct TSample {
    TClock::time_point At;
    std::int64_t Read;
  };
  void Sample(TClock::time_point now);

  std::int64_t FTotal = 0;
  std::int64_t FFinished = 0;     // the nodes the run has left
  std::int64_t FCurrentSize = 0;  // of the current file
  std::int64_t FCurrentRead = 0;  // of the current file
  std::int64_t FDoneInRun = 0;    // every byte done by this run, read again or not, for the speed
  std::deque<TSample> FSamples;   // of FDoneInRun, the oldest first
};

// Decimal units, as drives are sold: "512 B", "1.5 kB", "12.3 MB", "1.20 GB".
std::string ByteCount(std::int64_t bytes);
// "0:07", "12:34", "1:02:03"; "--:--" for a time that cannot be told.
std::string TimeLeft(double seconds);
// "85.2 MB/s", "1.20 GB/s" in the units of ByteCount; "--.- MB/s" for a
// negative speed, one that cannot be told yet.
std::string SpeedText(double bytesPerSecond);
// "3 of 10 files, " and the run's Text: the figures of the progress line.
// `filesTotal` is the Files read-out as shown.
std::string FilesAndBytesText(std::int32_t doneFiles, std::string_view filesTotal, const TRunProgress& run,
                              TRunProgress::TClock::time_point now);
