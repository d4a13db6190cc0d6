#pragma once
// A bad file told apart by its modification time: modified since its list was
// made, or changed in content while its time stayed (rot on the disk, or a
// hand that reset the time).

#include <optional>
#include <string>
#include <string_view>

#include "filelist/result_details.h"
#include "hashlist/list_time.h"

// ckUnknown when either time is not known.
TChangeKind ChangeKindOf(const std::string& path, std::optional<TFileTime> listMade);

// The kind in words; empty for ckUnknown.
std::string_view ChangeKindText(TChangeKind kind);
