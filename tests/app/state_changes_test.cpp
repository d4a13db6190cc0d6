// The tables of state changes walked whole: every change of inKind and inStatus
// is either made by exactly one rule or forbidden, and every rule keeps its
// questions and notices before anything changes.

#include "app/state_rules/state_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/state_rules/forbidden_changes.h"

namespace {

constexpr VSTKind Kinds[] = {vkblank, vkCalc, vkCheck};
// Every status that is ever stored; vsAlgChg is only asked for.
constexpr VSTStatus Stored[] = {vsWait, vsCalc, vsStop, vsEnd, vsLoad};
constexpr VSTStatus Asked[] = {vsWait, vsCalc, vsStop, vsEnd, vsLoad, vsAlgChg};

bool MayEndTheChange(TStateEffect effect) {
  return effect == seAskClearResults || effect == seAskClearAll || effect == seNeedAlgorithm || effect == seNeedFiles;
}

bool Stores(std::span<const TStateEffect> effects) {
  return std::ranges::count(effects, seStore) + std::ranges::count(effects, seClearList) == 1;
}

TEST(StateChangeTables, EveryKindChangeIsMadeByOneRuleOrForbidden) {
  for (VSTKind from : Kinds) {
    for (VSTKind value : Kinds) {
      auto rules = std::ranges::count_if(
          KindChangeRules(), [&](const TKindChangeRule& rule) { return rule.From == from && rule.Value == value; });
      bool forbidden = ForbiddenKindChange(from, value).has_value();
      EXPECT_EQ(rules + forbidden, 1) << "kind " << int(from) << " to " << int(value);
    }
  }
}

TEST(StateChangeTables, EveryStatusChangeIsMadeByOneRuleOrForbidden) {
  for (VSTKind kind : Kinds) {
    for (VSTStatus from : Stored) {
      for (VSTStatus value : Asked) {
        auto rules = std::ranges::count_if(StatusChangeRules(), [&](const TStatusChangeRule& rule) {
          return rule.CheckList == (kind == vkCheck) && rule.From == from && rule.Value == value;
        });
        bool forbidden = ForbiddenStatusChange(kind, from, value).has_value();
        EXPECT_EQ(rules + forbidden, 1) << "kind " << int(kind) << ", status " << int(from) << " to " << int(value);
        if (!forbidden) {
          EXPECT_NE(StatusChangeRule(kind, from, value), nullptr);
        }
      }
    }
  }
}

// A refused change must leave everything as it was.
TEST(StateChangeTables, QuestionsAndNoticesComeBeforeAnyChange) {
  auto check = [](std::span<const TStateEffect> effects, const std::string& rule) {
    auto firstChange = std::ranges::find_if_not(effects, MayEndTheChange);
    EXPECT_TRUE(std::none_of(firstChange, effects.end(), MayEndTheChange)) << rule;
  };
  for (const TKindChangeRule& rule : KindChangeRules()) {
    check(rule.Effects, "kind " + std::to_string(rule.From) + " to " + std::to_string(rule.Value));
  }
  for (const TStatusChangeRule& rule : StatusChangeRules()) {
    check(rule.Effects, "status " + std::to_string(rule.From) + " to " + std::to_string(rule.Value));
  }
}

// vsAlgChg is a request: its rules store nothing, and every other change stores
// its value exactly once.
TEST(StateChangeTables, EveryChangeButTheAlgorithmRequestStoresOnce) {
  for (const TKindChangeRule& rule : KindChangeRules()) {
    EXPECT_TRUE(Stores(rule.Effects)) << "kind " << int(rule.From) << " to " << int(rule.Value);
  }
  for (const TStatusChangeRule& rule : StatusChangeRules()) {
    bool request = rule.Value == vsAlgChg;
    EXPECT_EQ(Stores(rule.Effects), !request) << "status " << int(rule.From) << " to " << int(rule.Value);
  }
}

}  // namespace
