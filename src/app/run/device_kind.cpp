/*
 * Classifies the device behind a path. stat gives the device numbers, statfs picks out network
 * file systems, and for the rest a major number of 0 or the sysfs rotational flag decides.
 * DeviceKindName turns a kind into words.
 */
#include "app/run/device_kind.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <fstream>

namespace {

bool IsNetworkFileSystem(const std::string& path) {
  struct statfs system;
  // When statfs fails the path is not taken as networked, and the device checks decide.
  if (::statfs(path.c_str(), &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9P
    case 0x5346414F:  // AFS
    case 0x65735546:  // FUSE: sshfs and its kin more often than not
      return true;
    default:
      return false;
  }
}

// queue/rotational of the device, or of the whole disk when it is a partition.
int Rotational(std::uint32_t major, std::uint32_t minor) {
  std::string device = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
  // The device's own queue is tried first, then its parent's, which is the whole disk for a
  // partition. The first integer read wins, and -1 means neither could be read.
  for (const char* queue : {"/queue/rotational", "/../queue/rotational"}) {
    std::ifstream flag(device + queue);
    int value = -1;
    if (flag >> value) return value;
  }
  return -1;
}

}  // namespace

TDeviceInfo DeviceOf(const std::string& path) {
  struct stat attributes;
  // When stat fails, the default result stands: dkUnknown with device 0:0.
  if (::stat(path.c_str(), &attributes) != 0) return {};
  TDeviceInfo info{dkSolid, major(attributes.st_dev), minor(attributes.st_dev)};
  if (IsNetworkFileSystem(path)) {
    info.Kind = dkNetwork;
  } else if (info.Major == 0) {
    info.Kind = dkNoDevice;
  } else if (Rotational(info.Major, info.Minor) == 1) {
    info.Kind = dkRotational;
  }
  return info;
}

std::string_view DeviceKindName(TDeviceKind kind) {
  switch (kind) {
    case dkSolid:
      return "solid-state";
    case dkRotational:
      return "rotational";
    case dkNetwork:
      return "network";
    case dkNoDevice:
      return "no block device";
    default:
      return "unknown";
  }
}
