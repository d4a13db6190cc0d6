/*
 * Finds the instruction-set extensions that both the processor and the operating system support,
 * and lets the VELTRANE_CPU_MASK environment variable hide some of them. CpuFeatures caches the
 * raw result of Detect. OfferedCpuFeatures caches a copy with the mask applied through
 * HideCpuFeatures, which reports unknown words on stderr but still hides the known ones. Any
 * feature left without the one it builds on is dropped too, so masking avx2 also turns off avx512
 * and vbmi.
 */
#include "cpu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

TCpuFeatures Detect() {
  TCpuFeatures f;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  // If leaf 1 cannot be read, f is returned exactly as constructed.
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  f.Ssse3 = (c >> 9) & 1;
  f.Sse41 = (c >> 19) & 1;
  const bool osxsave = (c >> 27) & 1;
  unsigned long long xcr0 = 0;
  // xgetbv is read only when OSXSAVE is set; otherwise xcr0 stays 0, and AVX2 and AVX-512 below
  // come out off.
  if (osxsave) {
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    xcr0 = (static_cast<unsigned long long>(hi) << 32) | lo;
  }
  const bool ymm = (xcr0 & 0x6) == 0x6;
  // The operating system must enable the wider registers' state in XCR0, and the zmm check
  // requires the ymm state as well.
  const bool zmm = ymm && (xcr0 & 0xE0) == 0xE0;
  // Leaf 7 is queried only when the processor reports that it exists; otherwise those features
  // keep their constructed values.
  if (__get_cpuid_max(0, nullptr) >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    f.ShaNi = (b >> 29) & 1;
    f.Avx2 = ymm && ((b >> 5) & 1);
    f.Bmi2 = ((b >> 8) & 1) && ((b >> 3) & 1);
    f.Avx512 = zmm && ((b >> 16) & 1) && ((b >> 30) & 1) && ((b >> 31) & 1);
    f.Vbmi = (c >> 1) & 1;
    f.Gfni = (c >> 8) & 1;
  }
#endif
  return f;
}

struct TMaskWord final {
  std::string_view Word;
  // This is a pointer to member, so one table entry can switch any of the struct's flags.
  bool TCpuFeatures::*Feature;
};

constexpr TMaskWord MaskWords[] = {
    {"shani", &TCpuFeatures::ShaNi}, {"avx512", &TCpuFeatures::Avx512}, {"gfni", &TCpuFeatures::Gfni},
    {"avx2", &TCpuFeatures::Avx2},   {"bmi2", &TCpuFeatures::Bmi2},     {"sse41", &TCpuFeatures::Sse41},
    {"ssse3", &TCpuFeatures::Ssse3},
};

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameWord(std::string_view a, std::string_view b) {
  // Passing both ends makes std::equal return false for different lengths, and each byte is
  // compared after tolower.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// A word of the mask as it can be echoed: every feature's name is ASCII, so any
// other byte, a control, a quote or a backslash is shown as "\xHH" and cannot
// move the terminal's cursor or reorder the line.
void AppendPrintable(std::string& text, std::string_view word) {
  for (char c : word) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      text += c;
    } else {
      char escape[5];
      // Five bytes hold the \xHH text plus its terminating NUL.
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
}

// Real processors have each of these only with the ones it builds on, and
// the code for a feature is compiled on that assumption.
void DropOrphans(TCpuFeatures& f) {
  f.Sse41 = f.Sse41 && f.Ssse3;
  f.ShaNi = f.ShaNi && f.Sse41;
  f.Avx2 = f.Avx2 && f.Sse41;
  f.Avx512 = f.Avx512 && f.Avx2;
  f.Vbmi = f.Vbmi && f.Avx512;
}

TCpuFeatures Offered() {
  TCpuFeatures f = CpuFeatures();
  const char* mask = std::getenv("VELTRANE_CPU_MASK");
  std::string error;
  if (mask != nullptr && !HideCpuFeatures(f, mask, error))
    std::fprintf(stderr, "VELTRANE_CPU_MASK: %s\n", error.c_str());
  return f;
}

}  // namespace

const TCpuFeatures& CpuFeatures() {
  // The function-local static runs Detect once, even when the first calls arrive concurrently.
  static const TCpuFeatures features = Detect();
  return features;
}

bool HideCpuFeatures(TCpuFeatures& features, std::string_view mask, std::string& error) {
  error.clear();
  // The mask is split into comma-separated words, each trimmed and matched without regard to case;
  // empty words, such as those from ",," or a trailing comma, are skipped.
  while (!mask.empty()) {
    const std::size_t comma = mask.find(',');
    const std::string_view word = Trimmed(mask.substr(0, comma));
    mask = comma == std::string_view::npos ? std::string_view{} : mask.substr(comma + 1);
    if (word.empty()) continue;
    const auto known = std::find_if(std::begin(MaskWords), std::end(MaskWords),
                                    [word](const TMaskWord& w) { return SameWord(w.Word, word); });
    if (known != std::end(MaskWords)) {
      features.*known->Feature = false;
      continue;
    }
    // Unknown words build a single message: for the mask "avx2, foo,bar", AVX2 is hidden and error
    // reads unknown feature "foo", "bar".
    error += error.empty() ? "unknown feature \"" : ", \"";
    AppendPrintable(error, word);
    error += '"';
  }
  // This runs even when some words were unknown, so the known ones still take effect along with
  // their dependents.
  DropOrphans(features);
  if (error.empty()) return true;
  error += " (known: shani, avx512, gfni, avx2, bmi2, sse41, ssse3)";
  return false;
}

const TCpuFeatures& OfferedCpuFeatures() {
  // The environment is read, and any error printed, only at the first call.
  static const TCpuFeatures features = Offered();
  return features;
}
