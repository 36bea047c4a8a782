#pragma once
// Shrinks RGBA rows by area averaging, and turns the result upright on the
// way out: each output pixel is the mean of the source area it covers,
// fractions of edge pixels weighed by their share. Rows are pushed in order
// as a decoder produces them and each is folded into the one or two output
// rows it touches at once, so neither the source nor a half-way image is ever
// held: only the output and a few rows. Not for enlarging (a larger output
// repeats source pixels). One instance serves one image on one thread.

#include "RGBAImage.h"

#include <cstdint>
#include <vector>

namespace Photos {

class AreaResampler {
public:
    // Sizes as stored; exifOrientation (1 to 8, others count as 1) says how
    // the output is to be turned upright.
    AreaResampler(int sourceWidth, int sourceHeight, int width, int height,
                  int exifOrientation = 1);

    // One source row of sourceWidth RGBA pixels; rows beyond sourceHeight are
    // ignored.
    void pushRow(const std::uint8_t* rgba);
    // The upright image once every source row has been pushed (output rows
    // that no pushed row reached stay black).
    RGBAImage finish();

private:
    // For each output position, its first source position and its weights
    // (fixed point, summing to one).
    struct Taps {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> offset;
        std::vector<std::uint16_t> weights;
    };
    static Taps makeTaps(int source, int target);
    void emitRow(int y, const std::vector<std::uint32_t>& sums);

    int m_sourceHeight;
    int m_width;
    int m_orientation;
    int m_rowsPushed = 0;
    Taps m_across;
    Taps m_down;
    // For each source row, the output rows it feeds and with what weight.
    std::vector<std::vector<std::pair<int, std::uint16_t>>> m_feeds;
    std::vector<std::uint8_t> m_narrow;              // one source row, reduced across
    std::vector<std::vector<std::uint32_t>> m_open;  // sums of output rows under way, by row
    std::vector<std::vector<std::uint32_t>> m_spare; // finished sums, for reuse
    RGBAImage m_upright;
};

} // namespace Photos
