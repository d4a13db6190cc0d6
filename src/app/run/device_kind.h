#pragma once
// What kind of device a path's files are read from, which decides how many
// readers may read them at once: a spinning disk or a network file system is
// read by one reader at a time in list order, since parallel reads there make
// the heads seek or the link wait; solid-state devices and the page cache take many.

#include <cstdint>
#include <string>
#include <string_view>

enum TDeviceKind : std::uint8_t {
  dkSolid,       // a block device that does not rotate
  dkRotational,  // sysfs queue/rotational is 1
  dkNetwork,     // NFS, SMB, Ceph, 9P, AFS or a FUSE file system
  dkNoDevice,    // no block device of its own: tmpfs, btrfs, overlays
  dkUnknown,     // the path cannot be looked at
};

struct TDeviceInfo {
  TDeviceKind Kind = dkUnknown;
  std::uint32_t Major = 0;
  std::uint32_t Minor = 0;
};

TDeviceInfo DeviceOf(const std::string& path);

// Whether reads of such a device go one at a time.
inline bool ReadsOneAtATime(TDeviceKind kind) { return kind == dkRotational || kind == dkNetwork; }

// "solid-state", "rotational", "network", "no block device", "unknown".
std::string_view DeviceKindName(TDeviceKind kind);
