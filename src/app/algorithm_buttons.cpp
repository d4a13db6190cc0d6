#include "app/algorithm_buttons.h"

#include <array>

namespace {

struct TAlgButtonInfo {
  int Tag;
  std::string_view MenuCaption;
  TListAlgo ListAlgo;
};

// In the order of the buttons, left to right.
constexpr std::array<TAlgButtonInfo, AlgButtonCount> Buttons{{
    {daMD5, "MD5", laMD5},
    {daWhirlpool, "Whirlpool", laWhirlpool},
    {-1, "Keccak256", laKeccak256},
    {daRIPEMD160, "RipeMD160", laRipeMD160},
    {daSHA1, "SHA-1", laSHA1},
    {daSHA256, "SHA-256", laSHA256},
    {daSHA512, "SHA-512", laSHA512},
}};

}  // namespace

int AlgButtonTag(TAlgButton button) { return Buttons[button].Tag; }

TDigestAlgo DigestAlgoOf(TAlgButton button) { return static_cast<TDigestAlgo>(Buttons[button].Tag & 0xFF); }

std::string_view AlgMenuCaption(TAlgButton button) { return Buttons[button].MenuCaption; }

TAlgChoice ButtonOfDigestAlgo(TDigestAlgo algo) {
  for (int i = 0; i < AlgButtonCount; ++i) {
    auto button = static_cast<TAlgButton>(i);
    if (DigestAlgoOf(button) == algo) return button;
  }
  return std::nullopt;
}

TListAlgo ListAlgoOf(TAlgButton button) { return Buttons[button].ListAlgo; }

TAlgChoice ButtonOfListAlgo(TListAlgo code) {
  for (int i = 0; i < AlgButtonCount; ++i) {
    if (Buttons[i].ListAlgo == code) return static_cast<TAlgButton>(i);
  }
  return std::nullopt;
}
