/*
 * Scales an image down row by row in fixed-point arithmetic and writes the result already turned
 * by its EXIF orientation. The constructor works out the weights for both directions and turns the
 * vertical ones round, so that a source row knows which output rows it feeds. pushRow reduces one
 * row across, adds it to the sums of those output rows and passes a sum to emitRow once its last
 * source row is in. Push the rows from the top down, then call finish once, since it gives the
 * image away.
 */
#include "AreaResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Photos {

namespace {
// Weights carry 14 fraction bits: 1.0 is 16384, which fits std::uint16_t. A full channel sums to
// 255 * 16384 + 8192 = 4186112, far inside 32 bits; sums start at kHalf so that the final shift
// rounds to nearest.
constexpr int kShift = 14;
constexpr int kOne = 1 << kShift;
constexpr std::uint32_t kHalf = 1u << (kShift - 1);
} // namespace

// Output position i covers the source from i * ratio to (i + 1) * ratio. For 5 to 2 the ratio is
// 2.5: output 0 takes positions 0, 1 and 2 with weights 6554, 6554 and 3277, which sum to 16385,
// so the first drops to 6553. Position 2 feeds output 1 as well.
AreaResampler::Taps AreaResampler::makeTaps(int source, int target) {
    Taps taps;
    const double ratio = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double begin = i * ratio;
        const double end = std::min<double>(source, (i + 1) * ratio);
        const int first = std::min(source - 1, static_cast<int>(std::floor(begin)));
        // end is exclusive, hence ceil(end) - 1: an end of exactly 4.0 stops at position 3. The
        // clamps keep at least one tap.
        const int last =
            std::max(first, std::min(source - 1, static_cast<int>(std::ceil(end)) - 1));
        taps.first.push_back(first);
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
        int sum = 0;
        int heaviest = 0;
        int heaviestWeight = -1;
        for (int j = first; j <= last; ++j) {
            const double overlap = std::min(end, j + 1.0) - std::max(begin, static_cast<double>(j));
            const int weight =
                static_cast<int>(std::lround(std::max(0.0, overlap) / (end - begin) * kOne));
            if (weight > heaviestWeight) {
                heaviest = j - first;
                heaviestWeight = weight;
            }
            taps.weights.push_back(static_cast<std::uint16_t>(weight));
            sum += weight;
        }
        // Rounding must not brighten or darken: the heaviest tap takes up the
        // difference, so a flat area stays exactly flat.
        auto& adjusted = taps.weights[static_cast<std::size_t>(taps.offset.back() + heaviest)];
        adjusted = static_cast<std::uint16_t>(adjusted + (kOne - sum));
        taps.count.push_back(last - first + 1);
    }
    return taps;
}

AreaResampler::AreaResampler(int sourceWidth, int sourceHeight, int width, int height,
                             int exifOrientation)
    : m_sourceHeight(sourceHeight), m_width(width),
      m_orientation(exifOrientation >= 1 && exifOrientation <= 8 ? exifOrientation : 1),
      m_across(makeTaps(sourceWidth, width)), m_down(makeTaps(sourceHeight, height)),
      m_feeds(static_cast<std::size_t>(sourceHeight)),
      m_narrow(static_cast<std::size_t>(width) * 4), m_open(static_cast<std::size_t>(height)) {
    for (int y = 0; y < height; ++y) {
        for (int k = 0; k < m_down.count[y]; ++k)
            m_feeds[static_cast<std::size_t>(m_down.first[y] + k)].emplace_back(
                y, m_down.weights[m_down.offset[y] + k]);
    }
    // Orientations 5 to 8 exchange rows and columns, so the upright sides swap while the pixel
    // count stays the same.
    const bool swaps = m_orientation >= 5;
    m_upright.width = swaps ? height : width;
    m_upright.height = swaps ? width : height;
    m_upright.pixels.resize(static_cast<std::size_t>(width) * height * 4);
}

void AreaResampler::pushRow(const std::uint8_t* rgba) {
    // m_feeds has one entry per source row; a further row would index past its end.
    if (m_rowsPushed >= m_sourceHeight)
        return;
    const int row = m_rowsPushed++;

    std::uint8_t* out = m_narrow.data();
    for (int x = 0; x < m_width; ++x) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(m_across.first[x]) * 4;
        const std::uint16_t* weight = m_across.weights.data() + m_across.offset[x];
        std::uint32_t r = kHalf, g = kHalf, b = kHalf, a = kHalf;
        for (int k = 0; k < m_across.count[x]; ++k, in += 4) {
            r += in[0] * std::uint32_t(weight[k]);
            g += in[1] * std::uint32_t(weight[k]);
            b += in[2] * std::uint32_t(weight[k]);
            a += in[3] * std::uint32_t(weight[k]);
        }
        out[0] = static_cast<std::uint8_t>(r >> kShift);
        out[1] = static_cast<std::uint8_t>(g >> kShift);
        out[2] = static_cast<std::uint8_t>(b >> kShift);
        out[3] = static_cast<std::uint8_t>(a >> kShift);
        out += 4;
    }

    for (const auto& [y, weight] : m_feeds[static_cast<std::size_t>(row)]) {
        auto& sums = m_open[static_cast<std::size_t>(y)];
        // An empty vector marks an output row not yet begun. A spare is taken over for its memory,
        // and assign wipes its old sums back to the rounding half.
        if (sums.empty()) {
            if (!m_spare.empty()) {
                sums = std::move(m_spare.back());
                m_spare.pop_back();
            }
            sums.assign(m_narrow.size(), kHalf);
        }
        for (std::size_t i = 0; i < m_narrow.size(); ++i)
            sums[i] += m_narrow[i] * std::uint32_t(weight);
        if (m_down.first[y] + m_down.count[y] - 1 == row) {
            emitRow(y, sums);
            m_spare.push_back(std::move(sums));
            sums = {};
        }
    }
}

void AreaResampler::emitRow(int y, const std::vector<std::uint32_t>& sums) {
    // Where stored pixel (x, y) of the output lands upright, as
    // offset = start + x * step (in pixels); EXIF names the orientations by
    // where the stored 0th row and 0th column end up.
    const long W = m_upright.width;
    const long H = m_upright.height;
    long start = 0;
    long step = 1;
    switch (m_orientation) {
    case 2:
        start = y * W + (W - 1);
        step = -1;
        break; // mirrored left to right
    case 3:
        start = (H - 1 - y) * W + (W - 1);
        step = -1;
        break; // upside down
    case 4:
        start = (H - 1 - y) * W;
        step = 1;
        break; // mirrored top to bottom
    case 5:
        start = y;
        step = W;
        break; // transposed
    // A stored 3 x 2 image becomes 2 x 3 here: row 0 starts at pixel 1 and steps by 2, landing on
    // 1, 3 and 5, the right-hand column from the top down.
    case 6:
        start = W - 1 - y;
        step = W;
        break; // top row on the right
    case 7:
        start = (H - 1) * W + (W - 1 - y);
        step = -W;
        break; // transversed
    case 8:
        start = (H - 1) * W + y;
        step = -W;
        break; // top row on the left
    default:
        start = y * W;
        step = 1;
        break;
    }
    std::uint8_t* pixels = m_upright.pixels.data();
    for (int x = 0; x < m_width; ++x) {
        std::uint8_t* out = pixels + (start + x * step) * 4;
        const std::uint32_t* in = sums.data() + static_cast<std::size_t>(x) * 4;
        out[0] = static_cast<std::uint8_t>(in[0] >> kShift);
        out[1] = static_cast<std::uint8_t>(in[1] >> kShift);
        out[2] = static_cast<std::uint8_t>(in[2] >> kShift);
        out[3] = static_cast<std::uint8_t>(in[3] >> kShift);
    }
}

// An output row still waiting for source rows is dropped with m_open, not written half-summed.
RGBAImage AreaResampler::finish() {
    m_open = {};
    m_spare = {};
    return std::move(m_upright);
}

} // namespace Photos
