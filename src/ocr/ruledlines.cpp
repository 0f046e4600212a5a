#include "ocr/ruledlines.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tabulark::ocr {

namespace {

constexpr double kLeastLengthInInches = 0.4;
constexpr double kMostThicknessInInches = 2.0 / 72;
// Where letters stand on a line or cross it, it is thicker; most of a ruled
// line's length is not.
constexpr double kThinShare = 0.8;
// A ruled line is straight: in a page scanned up to 3 degrees askew it steps
// across once every 19 pixels or more (0.053 a pixel). A path of ink that
// wanders more than that follows the strokes of letters.
constexpr double kMostStepsAlong = 0.06;
constexpr int kStepsAnyway = 4;
// How far the grey edge of a scanned line reaches beside its ink, in pixels.
constexpr int kEdge = 6;
// Specks missing from a scanned line, in pixels, that it runs on across.
constexpr int kMostGap = 2;

// The picture along its rows (lines across the page) or down its columns
// (lines down it): `along` counts along the line, `across` across it.
class Axis {
public:
    Axis(const GreyImage& image, bool down) : m_image(image), m_down(down) {}

    bool down() const { return m_down; }
    int length() const { return m_down ? m_image.height : m_image.width; }
    int breadth() const { return m_down ? m_image.width : m_image.height; }
    std::size_t index(int along, int across) const {
        const int x = m_down ? across : along;
        const int y = m_down ? along : across;
        return std::size_t(y) * std::size_t(m_image.bytesPerLine) + std::size_t(x);
    }
    // Grey counts as ink too: whitening only the darker pixels of an office
    // program's grey rules would leave specks that the engine reads as "." and "|".
    bool inked(int along, int across) const {
        return across >= 0 && across < breadth() && m_image.pixels[index(along, across)] < kInk;
    }

private:
    const GreyImage& m_image;
    bool m_down;
};

struct Point {
    int along = 0;
    int across = 0;
};

// Pixels across a line, at one place along it, from `first` to `last`.
struct Span {
    const Axis* axis = nullptr;
    int along = 0;
    int first = 0;
    int last = 0;
};

// The path of ink from `start` along the axis: at each step the pixel
// straight on, or else one beside it (a skewed scan's line steps across),
// over gaps of a few pixels. Returns how often it stepped across. A path
// that wanders more than a ruled line may ends there: in a picture's
// speckles, paths that all ran on would take time as the square of its size.
int trace(const Axis& axis, Point start, std::vector<bool>& seen, std::vector<Point>& path) {
    path.assign(1, start);
    seen[axis.index(start.along, start.across)] = true;
    int across = start.across;
    int steps = 0;
    for (int along = start.along + 1, gap = 0; along < axis.length() && gap <= kMostGap; ++along) {
        int next = -1;
        for (const int step : {0, -1, 1})
            if (axis.inked(along, across + step)) {
                next = across + step;
                break;
            }
        if (next < 0) {
            ++gap;
            continue;
        }
        gap = 0;
        steps += next != across;
        if (steps > kMostStepsAlong * (along - start.along) + kStepsAnyway)
            break;
        across = next;
        path.push_back({along, across});
        seen[axis.index(along, across)] = true;
    }
    return steps;
}

// The ink across the line at a point, or nothing where it is thicker than `most`.
std::optional<Span> thinAt(const Axis& axis, Point point, int most) {
    Span span{&axis, point.along, point.across, point.across};
    while (span.last - span.first < most && axis.inked(point.along, span.first - 1))
        --span.first;
    while (span.last - span.first < most && axis.inked(point.along, span.last + 1))
        ++span.last;
    if (span.last - span.first >= most)
        return std::nullopt;
    return span;
}

// The middle of some reaches of ink.
int middle(std::vector<int>& reaches) {
    std::ranges::nth_element(reaches, reaches.begin() + std::ptrdiff_t(reaches.size() / 2));
    return reaches[reaches.size() / 2];
}

// The straight line nearest a path (least squares): where it runs across
// at each place along.
struct Course {
    double across = 0;
    double slope = 0;
    double from = 0;

    int at(int along) const { return int(std::lround(across + slope * (along - from))); }
};

// Fitted to the points of the path no further than `within` from `near`, or
// to all of them.
Course courseOf(const std::vector<Point>& path, const Course* near = nullptr, double within = 0) {
    const double from = path.front().along;
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const Point& point : path) {
        if (near && std::abs(point.across - near->at(point.along)) > within)
            continue;
        const double x = point.along - from;
        n += 1;
        sumX += x;
        sumY += point.across;
        sumXX += x * x;
        sumXY += x * point.across;
    }
    if (n == 0)
        return *near;
    const double spread = n * sumXX - sumX * sumX;
    const double slope = spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0;
    return {(sumY - slope * sumX) / n, slope, from};
}

// Adds the stretches of ink across the ruled lines along the axis to `spans`.
void findRuledLines(const Axis& axis, int least, int most, std::vector<Span>& spans) {
    std::vector<bool> seen(axis.index(axis.length() - 1, axis.breadth() - 1) + 1);
    std::vector<Point> path;
    std::vector<std::optional<Span>> found;
    std::vector<int> before;
    std::vector<int> after;
    // Rows from the top, each from the left, whichever way the lines run: a
    // line is met first at its start, where its path begins.
    const bool down = axis.down();
    const int rows = down ? axis.length() : axis.breadth();
    const int columns = down ? axis.breadth() : axis.length();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const Point start = down ? Point{y, x} : Point{x, y};
            if (!axis.inked(start.along, start.across) || seen[axis.index(start.along, start.across)])
                continue;
            const int steps = trace(axis, start, seen, path);
            const int length = path.back().along - start.along + 1;
            if (length < least || steps > kMostStepsAlong * length + kStepsAnyway)
                continue;
            found.clear();
            before.clear();
            after.clear();
            for (const Point& point : path) {
                found.push_back(thinAt(axis, point, most));
                if (found.back()) {
                    before.push_back(point.across - found.back()->first);
                    after.push_back(found.back()->last - point.across);
                }
            }
            if (double(before.size()) < kThinShare * double(path.size()))
                continue;
            // The path may begin in a letter that stands on the line; the
            // line runs straight. Where a letter stands on it or another line
            // crosses it, there is more ink across than the line's own; there
            // only the line's own breadth goes.
            // Fitted twice: the second time without the letter it began in.
            const Course first = courseOf(path);
            const Course course = courseOf(path, &first, 0.5);
            const int reachBefore = middle(before);
            const int reachAfter = middle(after);
            for (std::size_t i = 0; i < path.size(); ++i) {
                const int runsAt = course.at(path[i].along);
                const std::optional<Span>& span = found[i];
                if (span && std::abs(path[i].across - runsAt) <= 1 &&
                    runsAt - span->first <= reachBefore + 1 && span->last - runsAt <= reachAfter + 1) {
                    spans.push_back(*span);
                    // The line's other rows of pixels need no paths of their
                    // own: on a skewed page each would follow the line.
                    for (int at = span->first; at <= span->last; ++at)
                        seen[axis.index(span->along, at)] = true;
                } else {
                    spans.push_back({&axis, path[i].along, runsAt - reachBefore, runsAt + reachAfter});
                }
            }
        }
}

// The grey edge a scan gives a line, beside its ink from `from` outwards:
// while the grey only grows lighter. Where it darkens, something else (a
// letter's faint stroke) begins, and stays.
void whitenEdge(GreyImage& image, const Span& span, int from, int way) {
    std::uint8_t nearer = 0;
    for (int at = from; at >= 0 && at < span.axis->breadth() && std::abs(at - from) < kEdge; at += way) {
        std::uint8_t& pixel = image.pixels[span.axis->index(span.along, at)];
        if (pixel < kInk || pixel < nearer)
            return;
        nearer = pixel;
        pixel = 255;
    }
}

} // namespace

void eraseRuledLines(GreyImage& image, int dotsPerInch) {
    if (image.isNull())
        return;
    const int least = int(kLeastLengthInInches * dotsPerInch);
    const int most = std::max(1, int(kMostThicknessInInches * dotsPerInch));
    // Both ways are looked for before any ink goes: where lines cross, each
    // runs on through the other.
    const Axis alongRows(image, false);
    const Axis downColumns(image, true);
    std::vector<Span> spans;
    findRuledLines(alongRows, least, most, spans);
    findRuledLines(downColumns, least, most, spans);
    for (const Span& span : spans) {
        for (int at = std::max(0, span.first); at <= std::min(span.axis->breadth() - 1, span.last); ++at)
            image.pixels[span.axis->index(span.along, at)] = 255;
        whitenEdge(image, span, span.first - 1, -1);
        whitenEdge(image, span, span.last + 1, +1);
    }
}

} // namespace tabulark::ocr
