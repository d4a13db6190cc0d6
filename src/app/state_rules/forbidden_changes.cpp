#include "app/state_rules/forbidden_changes.h"

#include <cstdint>
#include <span>

namespace {

struct TKindChange {
  VSTKind From;
  VSTKind Value;
  int Line;
};

// A kind once set changes only back to blank, which ClearAll does.
constexpr TKindChange KindChanges[] = {
    {vkblank, vkblank, 310}, {vkCalc, vkCalc, 323},   {vkCalc, vkCheck, 334},
    {vkCheck, vkCalc, 324},  {vkCheck, vkCheck, 335},
};

constexpr std::uint8_t Bit(VSTStatus status) { return static_cast<std::uint8_t>(1u << status); }

// Every status that is ever stored; vsAlgChg is only asked for.
constexpr std::uint8_t AnyStored = Bit(vsWait) | Bit(vsCalc) | Bit(vsStop) | Bit(vsEnd) | Bit(vsLoad);

struct TStatusChange {
  VSTStatus Value;
  std::uint8_t From;  // the statuses, as bits, from which asking for Value is an error
  int Line;
};

// An empty list or a calculation list.
constexpr TStatusChange ListChanges[] = {
    {vsWait, Bit(vsWait), 365},   {vsWait, Bit(vsCalc), 366},   {vsWait, Bit(vsLoad), 385},
    {vsCalc, Bit(vsCalc), 405},   {vsCalc, Bit(vsEnd), 411},    {vsCalc, Bit(vsLoad), 413},
    {vsStop, Bit(vsWait), 417},   {vsStop, Bit(vsStop), 422},   {vsStop, Bit(vsEnd), 423},
    {vsStop, Bit(vsLoad), 425},   {vsEnd, Bit(vsWait), 429},    {vsEnd, Bit(vsStop), 434},
    {vsEnd, Bit(vsEnd), 435},     {vsEnd, Bit(vsLoad), 437},    {vsLoad, AnyStored & ~Bit(vsWait), 361},
    {vsAlgChg, Bit(vsCalc), 349}, {vsAlgChg, Bit(vsLoad), 347},
};

// A loaded hash list: only ClearAll brings it back to waiting, it is loaded
// only into an empty list, and its algorithm is chosen only while it loads.
constexpr TStatusChange CheckListChanges[] = {
    {vsWait, AnyStored, 457},
    {vsCalc, AnyStored & ~(Bit(vsWait) | Bit(vsStop)), 471},
    {vsStop, AnyStored & ~Bit(vsCalc), 482},
    {vsEnd, AnyStored & ~Bit(vsCalc), 489},
    {vsLoad, AnyStored, 453},
    {vsAlgChg, AnyStored & ~Bit(vsLoad), 449},
};

}  // namespace

std::optional<int> ForbiddenKindChange(VSTKind from, VSTKind value) {
  for (const TKindChange& change : KindChanges) {
    if (change.From == from && change.Value == value) return change.Line;
  }
  return std::nullopt;
}

std::optional<int> ForbiddenStatusChange(VSTKind kind, VSTStatus from, VSTStatus value) {
  std::span<const TStatusChange> changes = ListChanges;
  if (kind == vkCheck) changes = CheckListChanges;
  for (const TStatusChange& change : changes) {
    if (change.Value == value && (change.From & Bit(from)) != 0) return change.Line;
  }
  return std::nullopt;
}
