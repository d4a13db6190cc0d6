#include "filelist/mapped_bytes.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

}  // namespace

TMappedBytes::TMappedBytes(int fd, std::int64_t offset, std::size_t count) {
  if (count == 0) return;
  FLead = static_cast<std::size_t>(offset) % PageSize();
  FLength = FLead + count;
  void* map = ::mmap(nullptr, FLength, PROT_READ, MAP_SHARED, fd, offset - static_cast<std::int64_t>(FLead));
  if (map != MAP_FAILED) FMap = map;
}

TMappedBytes::~TMappedBytes() {
  if (FMap != nullptr) ::munmap(FMap, FLength);
}

bool TMappedBytes::Populate(std::size_t at, std::size_t count) const {
  if (count == 0) return true;
  // madvise takes whole pages, from the page the first byte lies in.
  const std::size_t first = (FLead + at) / PageSize() * PageSize();
  const std::size_t end = FLead + at + count;
  int done;
  do {
    done = ::madvise(static_cast<std::uint8_t*>(FMap) + first, end - first, MADV_POPULATE_READ);
  } while (done != 0 && errno == EINTR);
  // EFAULT: a touch would have raised SIGBUS. Anything else (a kernel
  // without the advice) leaves the pages to be faulted in as they are used.
  return done == 0 || errno != EFAULT;
}

namespace {

// The use under way on this thread, if any: where it may fault and where to
// go back to when it does.
struct TGuard {
  sigjmp_buf Back;
  const std::uint8_t* Begin;
  const std::uint8_t* End;
};

thread_local TGuard* tGuard = nullptr;
struct sigaction gBefore {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  const TGuard* guard = tGuard;
  const auto* at = static_cast<const std::uint8_t*>(info->si_addr);
  if (guard != nullptr && at >= guard->Begin && at < guard->End) siglongjmp(const_cast<TGuard*>(guard)->Back, 1);
  // Not a map of ours: whatever handled it before does, or the fault, raised
  // again on return with the default action back, ends the program as ever.
  if ((gBefore.sa_flags & SA_SIGINFO) != 0) {
    gBefore.sa_sigaction(signal, info, context);
  } else if (gBefore.sa_handler != SIG_DFL && gBefore.sa_handler != SIG_IGN) {
    gBefore.sa_handler(signal);
  } else {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
  }
}

void CatchBusErrors() {
  struct sigaction catcher {};
  catcher.sa_sigaction = OnBusError;
  catcher.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&catcher.sa_mask);
  ::sigaction(SIGBUS, &catcher, &gBefore);
}

}  // namespace

bool UseMappedBytes(const std::uint8_t* bytes, std::size_t count, TMappedUse use, void* context) {
  static std::once_flag caught;
  std::call_once(caught, CatchBusErrors);
  TGuard guard{{}, bytes, bytes + count};
  // The signal mask is saved and restored: the handler runs with SIGBUS
  // blocked, and a later fault while blocked would kill the program.
  if (sigsetjmp(guard.Back, 1) != 0) {
    tGuard = nullptr;
    return false;
  }
  tGuard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  use(context, bytes, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tGuard = nullptr;
  return true;
}
