#include "app/run/run_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The speed is taken over this much of the most recent reading, so that it
// follows a change from small files to a large one, or from disk to cache,
// within a few seconds without jumping with every chunk.
constexpr auto SpeedWindow = std::chrono::seconds(5);
constexpr auto SampleInterval = std::chrono::milliseconds(100);
constexpr auto ShortestMeasure = std::chrono::milliseconds(200);

std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

void TRunProgress::Start(std::int64_t totalBytes, TClock::time_point now, std::int64_t doneBytes) {
  *this = {};
  FTotal = totalBytes;
  FFinished = doneBytes;
  FSamples.push_back({now, 0});
}

void TRunProgress::NodeReached(std::int64_t size, TClock::time_point now) {
  // Files are often done between two looks at them, by readers ahead of the
  // run: what was not seen read counts now, or small files would seem to take no work.
  const std::int64_t left = std::max(FCurrentSize, FCurrentRead);
  FDoneInRun += left - FCurrentRead;
  FFinished += left;
  FCurrentSize = std::max<std::int64_t>(size, 0);
  FCurrentRead = 0;
  // A file that grew since it was listed makes the run longer than planned.
  FTotal = std::max(FTotal, FFinished + FCurrentSize);
  Sample(now);
}

void TRunProgress::FileRead(std::int64_t bytes, TClock::time_point now) {
  if (bytes < FCurrentRead) FCurrentRead = 0;
  FDoneInRun += bytes - FCurrentRead;
  FCurrentRead = bytes;
  FTotal = std::max(FTotal, DoneBytes());
  Sample(now);
}

void TRunProgress::Sample(TClock::time_point now) {
  if (!FSamples.empty() && now - FSamples.back().At < SampleInterval) return;
  FSamples.push_back({now, FDoneInRun});
  while (FSamples.size() > 2 && now - FSamples[1].At >= SpeedWindow) FSamples.pop_front();
}

double TRunProgress::Speed(TClock::time_point now) const {
  if (FSamples.empty()) return -1;
  const TSample& oldest = FSamples.front();
  auto span = now - oldest.At;
  if (span < ShortestMeasure) return -1;
  return static_cast<double>(FDoneInRun - oldest.Read) / std::chrono::duration<double>(span).count();
}

double TRunProgress::SecondsLeft(TClock::time_point now) const {
  double speed = Speed(now);
  return speed > 0 ? static_cast<double>(FTotal - DoneBytes()) / speed : -1;
}

int TRunProgress::DonePercent() const {
  if (FTotal <= 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(DoneBytes() * 100 / FTotal, 0, 100));
}

std::string TRunProgress::Text(TClock::time_point now) const {
  double speed = Speed(now);
  std::string text = ByteCount(DoneBytes()) + " of " + ByteCount(FTotal) + ", ";
  text += speed < 0 ? "--.- MB/s" : Formatted("%.1f MB/s", speed / 1e6);
  return text + ", " + TimeLeft(SecondsLeft(now)) + " left";
}

std::string TRunProgress::ShortText(TClock::time_point now) const {
  return std::to_string(DonePercent()) + "% - " + SpeedText(Speed(now)) + " - " + TimeLeft(SecondsLeft(now)) + " left";
}

std::string ByteCount(std::int64_t bytes) {
  if (bytes < 1000) return std::to_string(bytes) + " B";
  constexpr const char* Units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // 999.95 would be shown as "1000.0"; it goes to the next unit instead.
  while (value >= 999.95 && unit + 1 < std::size(Units)) {
    value /= 1000;
    ++unit;
  }
  return Formatted(unit >= 2 ? "%.2f" : "%.1f", value) + " " + Units[unit];
}

std::string TimeLeft(double seconds) {
  if (!(seconds >= 0) || seconds > 360000.0 * 24) return "--:--";
  auto whole = static_cast<long long>(std::ceil(seconds));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  }
  return text;
}

std::string SpeedText(double bytesPerSecond) {
  if (bytesPerSecond < 0) return "--.- MB/s";
  return ByteCount(std::llround(bytesPerSecond)) + "/s";
}

std::string FilesAndBytesText(std::int32_t doneFiles, std::string_view filesTotal, const TRunProgress& run,
                              TRunProgress::TClock::time_point now) {
  return std::to_string(doneFiles) + " of " + std::string(filesTotal) + " files, " + run.Text(now);
}
