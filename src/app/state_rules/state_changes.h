#pragma once
// What each change of inKind and inStatus that the commands make does, as
// tables beside those of the forbidden changes: the effects, in the order they
// happen. A question or a notice may end the change where it stands; the tables
// put them before anything changes.

#include <cstdint>
#include <span>

#include "app/vst_state.h"

enum TStateEffect : std::uint8_t {
  seAskClearResults,  // "This will clear saved hash data"; anything but Yes ends the change
  seAskClearAll,      // "This will clear all", asked only of a list that holds something; likewise
  seNeedAlgorithm,    // a notice ends the change unless an algorithm is chosen and shown down
  seNeedFiles,        // a notice ends the change on an empty list
  seShowAll,          // every node shown again, whatever the filter hid
  seResetResults,     // the computed digests and the run's place go; the disk test's marks stay
  seAcceptDrops,
  seRefuseDrops,
  seLockAlgorithm,
  seUnlockAlgorithm,
  seStore,           // the new value is stored
  seLoadPending,     // the pending paths loaded behind the precheck window, then waiting again
  seBackToWaiting,   // inStatus asked to go back to vsWait first, with that change's effects
  seClearList,       // everything back to the empty window, inKind blank and inStatus waiting
  seRedrawReadOuts,  // the Percent read-out and the filter bar
};

struct TKindChangeRule {
  VSTKind From;
  VSTKind Value;
  std::span<const TStateEffect> Effects;
};

struct TStatusChangeRule {
  bool CheckList;  // the rule of a loaded hash list (vkCheck), else of an empty or calculation list
  VSTStatus From;
  VSTStatus Value;
  std::span<const TStateEffect> Effects;
};

std::span<const TKindChangeRule> KindChangeRules();
std::span<const TStatusChangeRule> StatusChangeRules();

// The rule of a change; nullptr for one that no rule makes, which the tables of
// forbidden changes name.
const TKindChangeRule* KindChangeRule(VSTKind from, VSTKind value);
const TStatusChangeRule* StatusChangeRule(VSTKind kind, VSTStatus from, VSTStatus value);
