#pragma once
// Clearing a finished calculation's results so the list can be run again.

class TFileTree;

// Every file loses its digest and progress; computed files wait again, while
// good, bad, missing and unreadable marks stay. Selects the first root.
void ResetResults(TFileTree& tree);
