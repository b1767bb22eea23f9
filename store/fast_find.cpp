#include "store/fast_find.h"

#include <cstdint>
#include <cstring>

#include "convert/text.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CREDORA_FAST_FIND_X86 1
#endif

namespace credora::fast_find {
namespace {

// Every search below looks at windows where the text's first, middle and last bytes all match,
// many positions at a time, and compares the rest only there. Searched texts are mostly digit
// strings among many other digit fields, where first and last bytes alone would let one window
// in a hundred through; with the middle byte too almost none pass. The bytes a little ahead
// are asked for early (a prefetch, which never faults, also past the end), so that the loop
// runs at the speed the memory delivers, as a plain memchr pass does.

#ifdef CREDORA_FAST_FIND_X86

constexpr std::size_t kPrefetchAhead = 2048;

// Asks for the cache line `ahead` bytes after `at`; the address is only a hint and may lie past
// the buffer.
void Prefetch(const unsigned char* at, std::size_t ahead) {
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(at) + ahead),
               _MM_HINT_T0);
}

// The candidate windows in `mask` (bit b: the window at p + b), compared in full, in order.
std::int64_t FirstWhole(std::uint64_t mask, const unsigned char* p, std::size_t offset,
                        const unsigned char* t, std::size_t k) {
  while (mask != 0) {
    const auto bit = static_cast<std::size_t>(__builtin_ctzll(mask));
    if (std::memcmp(p + bit + 1, t + 1, k - 2) == 0) return static_cast<std::int64_t>(offset + bit);
    mask &= mask - 1;
  }
  return -1;
}

__attribute__((target("avx512f,avx512bw"))) std::int64_t FindAvx512(const unsigned char* s,
                                                                    std::size_t n,
                                                                    std::string_view text) {
  const std::size_t k = text.size();
  const std::size_t mid = k / 2;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const __m512i first = _mm512_set1_epi8(static_cast<char>(t[0]));
  const __m512i middle = _mm512_set1_epi8(static_cast<char>(t[mid]));
  const __m512i last = _mm512_set1_epi8(static_cast<char>(t[k - 1]));
  std::size_t i = 0;
  for (; i + k - 1 + 128 <= n; i += 128) {
    const auto* p = s + i;
    Prefetch(p, kPrefetchAhead);
    Prefetch(p, kPrefetchAhead + 64);
    const std::uint64_t low = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), first) &
                              _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + mid), middle) &
                              _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + k - 1), last);
    const std::uint64_t high = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 64), first) &
                               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 64 + mid), middle) &
                               _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p + 64 + k - 1), last);
    if (__builtin_expect((low | high) == 0, 1)) continue;
    if (const std::int64_t at = FirstWhole(low, p, i, t, k); at >= 0) return at;
    if (const std::int64_t at = FirstWhole(high, p + 64, i + 64, t, k); at >= 0) return at;
  }
  return FindText(i, s, n, text);
}

__attribute__((target("avx2"))) std::int64_t FindAvx2(const unsigned char* s, std::size_t n,
                                                      std::string_view text) {
  const std::size_t k = text.size();
  const std::size_t mid = k / 2;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const __m256i first = _mm256_set1_epi8(static_cast<char>(t[0]));
  const __m256i middle = _mm256_set1_epi8(static_cast<char>(t[mid]));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(t[k - 1]));
  std::size_t i = 0;
  for (; i + k - 1 + 64 <= n; i += 64) {
    const auto* p = s + i;
    Prefetch(p, kPrefetchAhead);
    std::uint64_t mask = 0;
    for (std::size_t half = 0; half < 2; ++half) {
      const auto* q = p + 32 * half;
      const __m256i hits = _mm256_and_si256(
          _mm256_and_si256(
              _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)), first),
              _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + mid)),
                                middle)),
          _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + k - 1)), last));
      mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hits)))
              << (32 * half);
    }
    if (const std::int64_t at = FirstWhole(mask, p, i, t, k); at >= 0) return at;
  }
  return FindText(i, s, n, text);
}

std::int64_t FindSse2(const unsigned char* s, std::size_t n, std::string_view text) {
  const std::size_t k = text.size();
  const std::size_t mid = k / 2;
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  const __m128i first = _mm_set1_epi8(static_cast<char>(t[0]));
  const __m128i middle = _mm_set1_epi8(static_cast<char>(t[mid]));
  const __m128i last = _mm_set1_epi8(static_cast<char>(t[k - 1]));
  std::size_t i = 0;
  for (; i + k - 1 + 16 <= n; i += 16) {
    const auto* p = s + i;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + mid));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k - 1));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(m, middle)),
                      _mm_cmpeq_epi8(b, last))));
    if (const std::int64_t at = FirstWhole(mask, p, i, t, k); at >= 0) return at;
  }
  return FindText(i, s, n, text);
}

using Finder = std::int64_t (*)(const unsigned char*, std::size_t, std::string_view);

bool HasAvx512() {
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}

Finder ChooseFinder() {
  if (HasAvx512()) return FindAvx512;
  return __builtin_cpu_supports("avx2") ? FindAvx2 : FindSse2;
}

#endif

}  // namespace

bool Available(Method method) {
#ifdef CREDORA_FAST_FIND_X86
  if (method == Method::Avx512) return HasAvx512();
  if (method == Method::Avx2) return __builtin_cpu_supports("avx2");
  return true;
#else
  return method == Method::Best || method == Method::Generic;
#endif
}

std::int64_t FindBy(Method method, const unsigned char* buffer, std::size_t size,
                    std::string_view text) {
  if (text.empty() || text.size() > size) return -1;
  if (text.size() == 1 || method == Method::Generic || !Available(method)) {
    if (text.size() == 1) {
      const void* hit = std::memchr(buffer, static_cast<unsigned char>(text[0]), size);
      return hit ? static_cast<const unsigned char*>(hit) - buffer : -1;
    }
    return FindText(0, buffer, size, text);
  }
#ifdef CREDORA_FAST_FIND_X86
  static const Finder best = ChooseFinder();
  switch (method) {
    case Method::Avx512:
      return FindAvx512(buffer, size, text);
    case Method::Avx2:
      return FindAvx2(buffer, size, text);
    case Method::Sse2:
      return FindSse2(buffer, size, text);
    default:
      return best(buffer, size, text);
  }
#else
  return FindText(0, buffer, size, text);
#endif
}

std::int64_t Find(const unsigned char* buffer, std::size_t size, std::string_view text) {
  return FindBy(Method::Best, buffer, size, text);
}

}  // namespace credora::fast_find
