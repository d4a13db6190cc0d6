#pragma once
// What the list holds and where a run stands: the two values that decide what
// every command of the main window may do. Both are changed only through the
// assignment rules of TListState.

#include <cstdint>

enum VSTKind : std::uint8_t {
  vkblank = 0,  // nothing loaded yet
  vkCalc = 1,   // folders and files from disk, to digest and save as hash lists
  vkCheck = 2,  // one loaded hash list, to digest again and compare
};

enum VSTStatus : std::uint8_t {
  vsWait = 0,    // idle; no run has started on the present results
  vsCalc = 1,    // a run is in progress
  vsStop = 2,    // a run was stopped and can be resumed
  vsEnd = 3,     // a run went through the whole list
  vsLoad = 4,    // pending paths are being loaded behind the precheck window
  vsAlgChg = 5,  // a request, never stored: the algorithm is about to change
};

// The two values as the roles of the run control read them; only the
// assignment rules change them.
class TListStateView {
 public:
  virtual VSTKind Kind() const = 0;
  virtual VSTStatus Status() const = 0;

 protected:
  ~TListStateView() = default;
};
