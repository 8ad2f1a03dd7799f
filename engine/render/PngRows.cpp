/*
 * Undoes PNG's row filters and widens rows to RGBA, by two routes. unfilterRow() goes byte by
 * byte, keeps the source layout and may work in place, after which a widening helper makes the
 * RGBA. With SSE2, unfilterIntoRgba() does both in one pass for three and four channels, and
 * canUnfilterIntoRgba() tells the caller beforehand whether that route exists. Rows must be
 * handled top to bottom, since a filter may add bytes of the restored row above; only
 * unfilterRow() accepts null for that row. No state is kept between calls.
 */
#include "engine/render/PngRows.h"

#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::png {
namespace {

enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// Branch-free form of the predictor: the compiler turns the choices into moves.
inline uint8_t paeth(int left, int above, int upperLeft) {
    // These are the distances from the estimate left + above - upperLeft to each neighbour, with
    // the common terms cancelled. For left 10, above 20 and upper-left 12 the estimate is 18 and
    // the distances are 8, 2 and 6, so 20 is returned. Ties go to left, then above.
    const int pa = std::abs(above - upperLeft);
    const int pb = std::abs(left - upperLeft);
    const int pc = std::abs(left + above - 2 * upperLeft);
    const int nearerAbove = pb <= pc ? above : upperLeft;
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? left : nearerAbove);
}

// The first pixel has no left neighbour and is copied as it is. With bpp 3, the bytes 10 20 30 1 2
// 3 become 10 20 30 11 22 33. `head` covers a row shorter than one pixel, and memmove allows src
// and dst to be the same row.
void unSub(const uint8_t* src, uint8_t* dst, size_t length, size_t bpp) {
    const size_t head = bpp < length ? bpp : length;
    std::memmove(dst, src, head);
    for (size_t i = bpp; i < length; ++i) dst[i] = static_cast<uint8_t>(src[i] + dst[i - bpp]);
}

void unUp(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t length) {
    // The cast keeps the sum modulo 256, as the filters require: 200 + 100 gives 44.
    for (size_t i = 0; i < length; ++i) dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
}

void unAverage(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t length,
               size_t bpp) {
    const size_t head = bpp < length ? bpp : length;
    // Left counts as zero in the first pixel, which leaves half of the byte above.
    for (size_t i = 0; i < head; ++i) dst[i] = static_cast<uint8_t>(src[i] + (prior[i] >> 1));
    // The sum is made in int before halving, so its ninth bit survives: (200 + 100) >> 1 is 150.
    // Left is taken from dst, where it is already restored.
    for (size_t i = bpp; i < length; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + ((dst[i - bpp] + prior[i]) >> 1));
}

// The row above counts as zero, so the mean is half of the left byte and the first pixel is a
// plain copy.
void unAverageFirstRow(const uint8_t* src, uint8_t* dst, size_t length, size_t bpp) {
    const size_t head = bpp < length ? bpp : length;
    std::memmove(dst, src, head);
    for (size_t i = bpp; i < length; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + (dst[i - bpp] >> 1));
}

void unPaeth(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t length,
             size_t bpp) {
    const size_t head = bpp < length ? bpp : length;
    // Left and upper-left are zero for the first pixel, so the predictor is `above`.
    for (size_t i = 0; i < head; ++i) dst[i] = static_cast<uint8_t>(src[i] + prior[i]);
    for (size_t i = bpp; i < length; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + paeth(dst[i - bpp], prior[i], prior[i - bpp]));
}

#ifdef __SSE2__
// Whole pixels: the filters that look left form one chain per pixel rather than one
// per byte, so a pixel is carried in one register. A 3-byte source pixel is read
// with the byte after it (junk in the fourth lane, never stored: the lanes do not
// mix) except at the row's end, where only its own bytes are read.
template <size_t SrcStride>
inline __m128i loadSource(const uint8_t* row, size_t x, size_t width) {
    // Starting from zero leaves the fourth byte zero where only three are read. In an RGB row of
    // two pixels, pixel 0 reads bytes 0 to 3 and pixel 1 only 3 to 5, so the read stays inside the
    // row.
    uint32_t v = 0;
    if (SrcStride == 4 || x + 1 < width) std::memcpy(&v, row + x * SrcStride, 4);
    else std::memcpy(&v, row + x * SrcStride, SrcStride);
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

// Copied through memcpy because a row may start at any address, with no 4-byte alignment.
inline __m128i load4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

inline void store4(uint8_t* p, __m128i v) {
    const uint32_t bits = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    std::memcpy(p, &bits, 4);
}

// SSE2 has no 16-bit absolute value, so the larger of v and -v is taken. The values here stay
// within 510 of zero, so the negation cannot overflow.
inline __m128i absolute16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Each mask lane must be all ones or all zeros, as the compare instructions produce; a mixed lane
// would blend bits of both inputs.
inline __m128i select(__m128i mask, __m128i whenSet, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// Stays in 8-bit lanes, with no widening. For 5 and 8 the rounded-up mean is 7; their lowest bits
// differ, so 1 is taken off, giving 6.
inline __m128i floorMean(__m128i a, __m128i b) {
    // avg_epu8 rounds up; the filter rounds down.
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

// On 16-bit lanes.
inline __m128i paethPredictor(__m128i left, __m128i above, __m128i upperLeft) {
    // The same choice as paeth(). Signed 16-bit lanes are needed because the differences run from
    // -255 to 255 and their sum, used for `pc`, to 510 either way.
    const __m128i fromAbove = _mm_sub_epi16(above, upperLeft);
    const __m128i fromLeft = _mm_sub_epi16(left, upperLeft);
    const __m128i pa = absolute16(fromAbove);
    const __m128i pb = absolute16(fromLeft);
    const __m128i pc = absolute16(_mm_add_epi16(fromAbove, fromLeft));
    const __m128i aboveOrCorner = select(_mm_cmpgt_epi16(pb, pc), upperLeft, above);
    // The tests are turned round to "greater than", so equal distances leave the mask clear and
    // keep left over above, and above over upper-left, in the tie order of paeth().
    const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    return select(notLeft, aboveOrCorner, left);
}

// The filter is a template parameter, so it is settled at compile time and the pixel loop does not
// branch on it. `prior` must hold `width` RGBA pixels even for filters that ignore it, since it is
// loaded for each pixel.
template <uint8_t Filter, size_t SrcStride>
void unfilterPixels(const uint8_t* src, uint8_t* dst, const uint8_t* prior, size_t width) {
    const __m128i zero = _mm_setzero_si128();
    // An RGB source gets its opaque alpha here.
    const __m128i alpha = SrcStride == 3 ? _mm_cvtsi32_si128(static_cast<int>(0xff000000u)) : zero;
    // Zero is what the filters assume to the left of the first pixel.
    __m128i left = zero, upperLeft = zero;   // Paeth keeps these on 16-bit lanes
    for (size_t x = 0; x < width; ++x) {
        const __m128i raw = loadSource<SrcStride>(src, x, width);
        const __m128i above = load4(prior + 4 * x);
        __m128i value;
        if constexpr (Filter == kNone) value = raw;
        else if constexpr (Filter == kSub) value = _mm_add_epi8(raw, left);
        else if constexpr (Filter == kUp) value = _mm_add_epi8(raw, above);
        else if constexpr (Filter == kAverage) value = _mm_add_epi8(raw, floorMean(left, above));
        else {
            const __m128i wideAbove = _mm_unpacklo_epi8(above, zero);
            const __m128i predictor = paethPredictor(left, wideAbove, upperLeft);
            // The predictor is one of three byte values, so packing it back to 8 bits does not
            // clamp anything.
            value = _mm_add_epi8(raw, _mm_packus_epi16(predictor, zero));
            upperLeft = wideAbove;
        }
        // Setting all the bits of the fourth byte replaces whatever junk an RGB load left there;
        // for RGBA the mask is zero and the real alpha stays.
        value = _mm_or_si128(value, alpha);
        store4(dst + 4 * x, value);
        left = Filter == kPaeth ? _mm_unpacklo_epi8(value, zero) : value;
    }
}

// None and Up on RGBA do not look left: sixteen bytes at a time.
bool unfilterWideRgba(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                      size_t width) {
    // False here means "not handled", not a bad row: the caller goes on to the pixel loop.
    if (filter != kNone && filter != kUp) return false;
    const size_t length = width * 4;
    size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (filter == kUp)
            value = _mm_add_epi8(value, _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), value);
    }
    // Finishes what is left after the 16-byte steps: 5 pixels are 20 bytes, so one wide step and
    // then 4 single bytes.
    for (; i < length; ++i)
        dst[i] = static_cast<uint8_t>(src[i] + (filter == kUp ? prior[i] : 0));
    return true;
}

template <size_t SrcStride>
bool unfilterPixelRow(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                      size_t width) {
    if (SrcStride == 4 && unfilterWideRgba(filter, src, dst, prior, width)) return true;
    switch (filter) {
    case kNone: unfilterPixels<kNone, SrcStride>(src, dst, prior, width); return true;
    case kSub: unfilterPixels<kSub, SrcStride>(src, dst, prior, width); return true;
    case kUp: unfilterPixels<kUp, SrcStride>(src, dst, prior, width); return true;
    case kAverage: unfilterPixels<kAverage, SrcStride>(src, dst, prior, width); return true;
    case kPaeth: unfilterPixels<kPaeth, SrcStride>(src, dst, prior, width); return true;
    // The filter byte comes from the file, so any value above 4 is possible; it is refused with
    // dst untouched.
    default: return false;
    }
}
#endif

}  // namespace

// A null `prior` marks the first row, where the row above counts as zeros: Up becomes a copy, and
// Average and Paeth use their simpler forms. `bpp` is the whole bytes per pixel.
bool unfilterRow(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                 size_t length, size_t bpp) {
    switch (filter) {
    case kNone:
        std::memmove(dst, src, length);
        return true;
    case kSub:
        unSub(src, dst, length, bpp);
        return true;
    case kUp:
        if (prior) unUp(src, dst, prior, length);
        else std::memmove(dst, src, length);
        return true;
    case kAverage:
        if (prior) unAverage(src, dst, prior, length, bpp);
        else unAverageFirstRow(src, dst, length, bpp);
        return true;
    case kPaeth:
        // With a zero row above, the predictor always picks the left byte.
        if (prior) unPaeth(src, dst, prior, length, bpp);
        else unSub(src, dst, length, bpp);
        return true;
    default:
        return false;
    }
}

// False means either an unknown filter or a channel count without a direct route. Callers that
// need to tell these apart ask canUnfilterIntoRgba() first.
bool unfilterIntoRgba(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                      size_t width, size_t channels) {
#ifdef __SSE2__
    if (channels == 4) return unfilterPixelRow<4>(filter, src, dst, prior, width);
    if (channels == 3) return unfilterPixelRow<3>(filter, src, dst, prior, width);
#else
    (void)filter, (void)src, (void)dst, (void)prior, (void)width, (void)channels;
#endif
    return false;
}

// Must agree with the channel counts dispatched in unfilterIntoRgba(): promising one it lacks
// would make the decoder refuse good pictures instead of using the bytewise route.
bool canUnfilterIntoRgba(size_t channels) {
#ifdef __SSE2__
    return channels == 3 || channels == 4;
#else
    (void)channels;
    return false;
#endif
}

// The output outgrows the source, so the two rows must not overlap: writing the first pixel's
// alpha would overwrite the next pixel's red before it is read.
void rgbToRgba(const uint8_t* src, uint8_t* dst, size_t width) {
    for (size_t x = 0; x < width; ++x, src += 3, dst += 4) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
        dst[3] = 255;
    }
}

void greyToRgba(const uint8_t* src, uint8_t* dst, size_t width) {
    for (size_t x = 0; x < width; ++x, dst += 4) {
        dst[0] = dst[1] = dst[2] = src[x];
        dst[3] = 255;
    }
}

void greyAlphaToRgba(const uint8_t* src, uint8_t* dst, size_t width) {
    for (size_t x = 0; x < width; ++x, src += 2, dst += 4) {
        dst[0] = dst[1] = dst[2] = src[0];
        // Alpha is stored as it is, and the grey is not multiplied by it.
        dst[3] = src[1];
    }
}

bool paletteToRgba(const uint8_t* src, uint8_t* dst, size_t width, const uint8_t* paletteRgba,
                   size_t entries) {
    // Indices are checked once per row through their maximum instead of pixel by pixel. The table
    // must therefore have room for all 256 byte values, whatever `entries` says. With 4 entries,
    // an index of 4 makes the result false, though by then dst has been written.
    uint8_t highest = 0;
    for (size_t x = 0; x < width; ++x, dst += 4) {
        highest = src[x] > highest ? src[x] : highest;
        std::memcpy(dst, paletteRgba + 4 * src[x], 4);
    }
    return highest < entries;
}

}  // namespace engine::png
