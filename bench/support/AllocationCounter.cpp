/*
 * Replaces the global operator new and delete with malloc and free, counting each request on the
 * way. The throwing and nothrow forms of new both end in TryAllocate, so they share one counter,
 * and Count reads it. The total never goes down, so a caller takes the difference of two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

void* TryAllocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which Allocate would take for failure and throw, so an empty
  // request asks for one byte.
  return std::malloc(size ? size : 1);
}

void* Allocate(std::size_t size) {
  if (void* memory = TryAllocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

namespace kt {

long long AllocationCounter::Count() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace kt

// Every unaligned form, so that nothing is allocated by one allocator and freed by another.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return TryAllocate(size);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
