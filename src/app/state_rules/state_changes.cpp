#include "app/state_rules/state_changes.h"

namespace {

using TEffects = std::span<const TStateEffect>;

constexpr TStateEffect StoreOnly[] = {seStore};
constexpr TStateEffect LoadCheckList[] = {seStore, seRefuseDrops, seLockAlgorithm};
constexpr TStateEffect ClearAll[] = {seAskClearAll, seClearList};

constexpr TKindChangeRule KindRules[] = {
    {vkblank, vkCalc, StoreOnly},
    {vkblank, vkCheck, LoadCheckList},
    {vkCalc, vkblank, ClearAll},
    {vkCheck, vkblank, ClearAll},
};

// Back to waiting after a run stopped or ended: the computed digests go, and the
// marks that only the disk test gave stay.
constexpr TStateEffect ClearResults[] = {seAskClearResults, seShowAll, seResetResults,
                                         seAcceptDrops,     seStore,   seRedrawReadOuts};
constexpr TStateEffect FreshRun[] = {seNeedAlgorithm, seNeedFiles, seShowAll, seRefuseDrops, seLockAlgorithm, seStore};
// A resume asks nothing.
constexpr TStateEffect Resume[] = {seShowAll, seLockAlgorithm, seStore};
constexpr TStateEffect RunOver[] = {seUnlockAlgorithm, seStore};
constexpr TStateEffect Load[] = {seShowAll, seStore, seLoadPending};
constexpr TStateEffect ShowAllAndStore[] = {seShowAll, seStore};
constexpr TStateEffect BackToWaiting[] = {seBackToWaiting};
// An algorithm change asked for while nothing has been computed, or while a
// loaded list's algorithm is being selected, changes nothing here.
constexpr TEffects Nothing{};

// A loaded hash list keeps its algorithm buttons locked and drops refused until
// ClearAll, so none of its rules touches them.
constexpr TStatusChangeRule StatusRules[] = {
    {false, vsStop, vsWait, ClearResults},
    {false, vsEnd, vsWait, ClearResults},
    {false, vsWait, vsCalc, FreshRun},
    {false, vsStop, vsCalc, Resume},
    {false, vsCalc, vsStop, RunOver},
    {false, vsCalc, vsEnd, RunOver},
    {false, vsWait, vsLoad, Load},
    {false, vsWait, vsAlgChg, Nothing},
    {false, vsStop, vsAlgChg, BackToWaiting},
    {false, vsEnd, vsAlgChg, BackToWaiting},
    {true, vsWait, vsCalc, ShowAllAndStore},
    {true, vsStop, vsCalc, ShowAllAndStore},
    {true, vsCalc, vsStop, ShowAllAndStore},
    {true, vsCalc, vsEnd, StoreOnly},
    {true, vsLoad, vsAlgChg, Nothing},
};

}  // namespace

std::span<const TKindChangeRule> KindChangeRules() { return KindRules; }

std::span<const TStatusChangeRule> StatusChangeRules() { return StatusRules; }

const TKindChangeRule* KindChangeRule(VSTKind from, VSTKind value) {
  for (const TKindChangeRule& rule : KindRules) {
    if (rule.From == from && rule.Value == value) return &rule;
  }
  return nullptr;
}

const TStatusChangeRule* StatusChangeRule(VSTKind kind, VSTStatus from, VSTStatus value) {
  for (const TStatusChangeRule& rule : StatusRules) {
    if (rule.CheckList == (kind == vkCheck) && rule.From == from && rule.Value == value) return &rule;
  }
  return nullptr;
}
