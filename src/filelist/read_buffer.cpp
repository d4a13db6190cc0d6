/*
 * Allocates page-aligned read buffers, rounded up to whole pages, and frees them with free as
 * aligned_alloc requires.
 */
#include "filelist/read_buffer.h"

#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

std::size_t PageSize() {
  static const std::size_t page = [] {
    long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : std::size_t{4096};
  }();
  return page;
}

}  // namespace

TReadBuffer::TReadBuffer(std::size_t size) : FSize(size) {
  const std::size_t page = PageSize();
  // aligned_alloc takes whole multiples of the alignment only.
  const std::size_t pages = size == 0 ? 1 : (size + page - 1) / page;
  void* bytes = std::aligned_alloc(page, pages * page);
  if (!bytes) throw std::bad_alloc();
  FBytes.reset(static_cast<std::uint8_t*>(bytes));
}

const TReadBuffer& TReadBuffer::Spare() const {
  if (!FSpare) FSpare = std::make_unique<TReadBuffer>(FSize);
  return *FSpare;
}

void TReadBuffer::TFree::operator()(std::uint8_t* bytes) const { std::free(bytes); }
