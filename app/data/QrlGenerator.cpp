/*
 * Produces the rows of QRL deterministically from a row count. Every value comes from a hash of a
 * salt and the row, or from the row's rank under that salt. A rank below a threshold taken from
 * Scaled leaves a value empty or special, so those shares follow the shipped counts. The
 * constructor splits the rows into segments by category of place and kind of community, gives each
 * segment census units and each site a run of those units. place turns a row's sGeo rank into
 * segment, unit, copy, site and variant, and Fill derives every column from that place and from
 * per-column hashes.
 */
#include "QrlGenerator.h"

#include "QrlKinds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace qrl {

namespace {

// "office@" fills three of the seven entries, so a hash taken modulo 7 picks it for three in seven
// schools.
const char *const kMailboxes[] = {"office@", "admin@", "office@", "enquiries@", "office@",
                                  "principal@", "reception@"};
// Candidate mailboxes used only for the longest row, where FitChoices combines them with school
// forms up to 44 characters.
const char *const kLongMailboxes[] = {"info@", "admin@", "office@", "school@", "finance@",
                                      "accounts@", "principal@", "enquiries@", "reception@",
                                      "enrolments@", "schooladmin@", "schooloffice@",
                                      "administrator@", "administration@"};
const char *const kSchemes[] = {"http://www.", "https://www.", "https://"};
// Entry 0 is the bare place name. directions() decides which of the others a site may use.
const char *const kDirections[] = {"", " East", " West", " North", " South", " Central"};
// Read only by Phrases.
const char *const kFixedWords[] = {"Corner", "and", "PO Box", "Private Bag", "RD", "Campus",
                                   "incorporating the former", "Schools", "Community of Learning",
                                   "K\xC4\x81hui Ako", "K\xC4\x81hui Ako o", "www", "school", "nz",
                                   "http", "https", "St", "School", "tkkmo"};

// Rows of the shipped directory by category of place (north towns, north
// suburbs, other towns, the Chatham Islands, other suburbs; the north being
// the places with postcodes below 1000) and by community of learning (none,
// a Maori name, an English name, an English name ending in a space).
constexpr int kCategories = 5;
// Rows indexed by category, columns by community kind, 2562 rows in all. The kinds with a target
// of zero get no sites in buildSegments unless a site's flags force them.
const int kShippedSegmentRows[kCategories][4] = {
    {60, 50, 40, 0}, {40, 90, 65, 0}, {377, 400, 315, 0}, {3, 0, 0, 0}, {180, 470, 463, 9}};
// Segment index is category times 4 plus community kind: 4 * 4 + 2 = 18 here, and 2 * 4 + 2 = 10
// on the next line.
constexpr int kZeroPostcodeSegment = 4 * 4 + 2;   // other suburbs, English community
constexpr int kZeroPositionSegment = 2 * 4 + 2;   // other towns, English community

int categoryOf(const Site &s)
{
    // Tested before the town flag, so a town in this region still falls in category 3.
    if (Areas()[size_t(s.area)].region == 16)
        return 3;
    if (s.town)
        return s.north() ? 0 : 2;
    return s.north() ? 1 : 4;
}

// Splits total over weights in proportion, to the unit, largest remainders first.
std::vector<int> apportion(long long total, const std::vector<long long> &weights)
{
    long long sum = 0;
    for (long long w : weights)
        sum += w;
    std::vector<int> out(weights.size(), 0);
    if (sum == 0)
        return out;
    std::vector<std::pair<long long, size_t>> rest;
    long long given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        out[i] = int(weights[i] * total / sum);
        given += out[i];
        rest.push_back({weights[i] * total % sum, i});
    }
    std::stable_sort(rest.begin(), rest.end(), [](auto a, auto b) { return a.first > b.first; });
    for (size_t k = 0; given < total && k < rest.size(); ++k, ++given)
        ++out[rest[k].second];
    return out;
}

// Emits the lowest decimal digit first and pads with zeros. For example, h = 5 with count 3 gives
// "500" and h = 123 with count 2 gives "32".
std::string digits(uint64_t h, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += char('0' + h % 10);
        h /= 10;
    }
    return s;
}

// A seven-figure local number: three figures (not starting with 0 or 1)
// and four.
std::string localNumber(uint64_t h)
{
    return std::to_string(Between(h, 2, 9)) + digits(h >> 8, 2) + ' ' + digits(h >> 20, 4);
}

// Rounds in double and then narrows. For example, 1.234567 with 4 places becomes the float nearest
// 1.2346.
float decimals(double value, int places)
{
    const double scale = std::pow(10.0, places);
    return float(std::round(value * scale) / scale);
}

double unit(uint64_t h)
{
    // The top 53 bits over 2^53 give a value in [0, 1), never 1.
    return double(h >> 11) / double(uint64_t(1) << 53);
}

// The other places of a site's territorial authority, the site first.
std::vector<std::string> neighbours(int site)
{
    // The site comes first, then the others in Sites() order. Callers that want only the others
    // erase the first entry.
    std::vector<std::string> out{Sites()[size_t(site)].name};
    for (size_t i = 0; i < Sites().size(); ++i)
        if (int(i) != site && Sites()[i].area == Sites()[size_t(site)].area)
            out.push_back(Sites()[i].name);
    return out;
}

// The directions a site's units may take without meeting another site's name.
std::vector<int> directions(int site)
{
    // Built once on first use, from every site name.
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (const Site &site : Sites())
            s.insert(site.name);
        return s;
    }();
    std::vector<int> out;
    // Direction 0 is always kept, so the result is never empty. If a site named "X East" exists,
    // the units of "X" skip " East".
    for (int d = 0; d < 6; ++d)
        if (d == 0 || !names.count(Sites()[size_t(site)].name + kDirections[d]))
            out.push_back(d);
    return out;
}

} // namespace

Generator::Generator(int rows)
    : m_rows(std::max(rows, 1)),
      m_schoolNumbers(9999, 0x5C401),
      m_people(uint32_t((MaleNames().size() + FemaleNames().size()) * FamilyNames().size()), 0xFACE),
      m_censusUnits(std::min(m_rows, std::max(1, Scaled(1361))))
{
    // Each salt gets its own Permutation over m_rows, seeded from its index, so every column's
    // ranks come out in a different order.
    for (int s = 0; s < sSaltCount; ++s)
        m_perm[size_t(s)] = Permutation(uint32_t(m_rows), 0x51ED0000ull + uint64_t(s) * 7717);
    buildSegments();
    // The schools whose values must reach the longest lengths.
    int longestSuburb = 0;
    for (size_t i = 0; i < Sites().size(); ++i)
        if (Sites()[i].suburb.size() > Sites()[size_t(longestSuburb)].suburb.size())
            longestSuburb = int(i);
    for (size_t k = 0; k < m_segments.size(); ++k) {
        const Segment &seg = m_segments[k];
        for (size_t i = 0; i < seg.sites.size(); ++i) {
            const int flags = Sites()[size_t(seg.sites[i])].flags;
            const int first = seg.start[i];
            if (first == seg.start[i + 1])
                continue;
            if (flags & fLongName)
                m_longRow = rowAt(int(k), first, 0);
            if (seg.sites[i] == longestSuburb)
                m_harbourRow = rowAt(int(k), first, 0);
        }
    }
}

// Rounds to the nearest integer, halves away from zero. For example, at half the shipped rows
// Scaled(5) is llround(2.5) = 3.
int Generator::Scaled(int shippedCount) const
{
    if (m_rows == kShippedRows)
        return shippedCount;
    return int(std::llround(double(shippedCount) * m_rows / kShippedRows));
}

uint64_t Generator::hash(Salt s, int row, int extra) const
{
    return Hash(uint64_t(s) * 1000003ull + uint64_t(extra), uint64_t(row));
}

// Makes sure the two kept rows get a value in columns filled only at ranks of threshold and above.
// If a kept row ranks below the threshold, it takes the top rank (m_rows - 1 for the long row,
// m_rows - 2 for the harbour row). The row that held that rank takes the kept row's rank instead,
// so the ranks remain a permutation.
int Generator::keptRank(Salt s, int row, int threshold) const
{
    const int r = int(rank(s, row));
    for (int kept : {m_longRow, m_harbourRow}) {
        if (kept < 0)
            continue;
        const int rk = int(rank(s, kept));
        if (rk >= threshold)
            continue;
        if (row == kept)
            return m_rows - 1 - (kept == m_harbourRow);
        if (r == m_rows - 1 - (kept == m_harbourRow))
            return rk;
    }
    return r;
}

void Generator::buildSegments()
{
    // Each category's sites take the kinds of community in proportion to
    // their rows; a site that lists its neighbours has an English name.
    std::vector<int> sitesOf[kCategories][4];
    // Sites of a category are dealt, in Sites() order, to the community kind whose share lags most
    // behind its target. For example, with {60,50,40,0} the first site's gaps are 0.4, 0.33 and
    // 0.27, so it takes kind 0; the second's are -0.2, 0.67 and 0.53, so kind 1; the third's are
    // 0.2, 0 and 0.8, so kind 2.
    for (int c = 0; c < kCategories; ++c) {
        const int *targets = kShippedSegmentRows[c];
        const int total = targets[0] + targets[1] + targets[2] + targets[3];
        int given[4] = {0, 0, 0, 0};
        int i = 0;
        for (size_t s = 0; s < Sites().size(); ++s) {
            if (categoryOf(Sites()[s]) != c)
                continue;
            int best = 2;
            // A site with a long community name skips the deal and stays with kind 2, the English
            // name.
            if (!(Sites()[s].flags & fLongCommunity)) {
                double bestGap = -1e9;
                for (int k = 0; k < 4; ++k) {
                    if (!targets[k])
                        continue;
                    const double gap = double(targets[k]) * (i + 1) / total - given[k];
                    if (gap > bestGap) {
                        bestGap = gap;
                        best = k;
                    }
                }
            }
            ++given[best];
            sitesOf[c][best].push_back(int(s));
            ++i;
        }
    }

    std::vector<long long> weights;
    for (int c = 0; c < kCategories; ++c)
        for (int k = 0; k < 4; ++k)
            weights.push_back(sitesOf[c][k].empty() ? 0 : kShippedSegmentRows[c][k]);
    const std::vector<int> rows = apportion(m_rows, weights);
    std::vector<long long> rowWeights(rows.begin(), rows.end());
    // Census units follow each segment's row count, not the shipped table.
    std::vector<int> units = apportion(m_censusUnits, rowWeights);

    // Every segment needs a unit for each two rows, and one for each site
    // where its rows allow; the largest segments give way.
    std::vector<int> low(units.size()), high(units.size());
    for (size_t k = 0; k < units.size(); ++k) {
        const int sites = int(sitesOf[k / 4][k % 4].size());
        // A unit holds at most two rows (copies 0 and 1), hence at least half the rows rounded up;
        // each site should get a unit where rows allow. For example, 7 rows over 5 sites gives low
        // = max(4, 5) = 5 and high = 7.
        low[k] = std::max((rows[k] + 1) / 2, std::min(rows[k], sites));
        high[k] = rows[k];
        units[size_t(k)] = std::clamp(units[k], low[k], high[k]);
    }
    auto sum = [&] {
        int s = 0;
        for (int u : units)
            s += u;
        return s;
    };
    // Takes one unit at a time from the segment with the most slack above its minimum, or below
    // adds to the one with the most room under its maximum. Ties go to the lowest index. When no
    // segment can move, the loop stops and the sum may still differ from m_censusUnits.
    while (sum() > m_censusUnits) {
        size_t best = units.size();
        for (size_t k = 0; k < units.size(); ++k)
            if (units[k] > low[k] && (best == units.size() || units[k] - low[k] > units[best] - low[best]))
                best = k;
        if (best == units.size())
            break;
        --units[best];
    }
    while (sum() < m_censusUnits) {
        size_t best = units.size();
        for (size_t k = 0; k < units.size(); ++k)
            if (units[k] < high[k] && (best == units.size() || high[k] - units[k] > high[best] - units[best]))
                best = k;
        if (best == units.size())
            break;
        ++units[best];
    }

    int offset = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        Segment seg;
        seg.rows = rows[k];
        seg.units = units[k];
        // Offsets accumulate in category-major order, so segment k covers positions [offset,
        // offset + rows).
        seg.offset = offset;
        seg.community = int(k % 4);
        seg.sites = sitesOf[k / 4][k % 4];
        // Towns take more units than suburbs, rural localities one each;
        // the larger places come first, so they hold the second schools.
        static const int extra[5] = {1, 3, 2, 0, 1}; // by urban area
        // Stable, so sites of equal weight keep their Sites() order: weight 3 comes before 2, then
        // 1, then 0.
        std::stable_sort(seg.sites.begin(), seg.sites.end(), [](int a, int b) {
            return extra[Sites()[size_t(a)].urban] > extra[Sites()[size_t(b)].urban];
        });
        const int count = int(seg.sites.size());
        seg.start.assign(size_t(count) + 1, 0);
        // With at least one unit per site, every site gets one and the rest go by weight. For
        // example, two sites weighing 3 and 1 with 6 units: apportion(4, {3,1}) = {3,1}, so start
        // = {0,4,6}. An all-rural segment, whose weights are all 0, falls back to equal weights.
        if (seg.units >= count && count > 0) {
            std::vector<long long> w;
            long long total = 0;
            for (int site : seg.sites) {
                w.push_back(extra[Sites()[size_t(site)].urban]);
                total += w.back();
            }
            if (total == 0)
                std::fill(w.begin(), w.end(), 1);
            const std::vector<int> more = apportion(seg.units - count, w);
            for (int i = 0; i < count; ++i)
                seg.start[size_t(i) + 1] = seg.start[size_t(i)] + 1 + more[size_t(i)];
        } else {
            // Fewer units than sites makes some starts repeat; those sites hold no unit. For
            // example, 2 units over 3 sites gives start = {0,0,1,2}.
            for (int i = 0; i <= count; ++i)
                seg.start[size_t(i)] = count ? int(static_cast<long long>(i) * seg.units / count) : 0;
        }
        offset += seg.rows;
        m_segments.push_back(seg);
    }
}

Generator::Place Generator::place(int row) const
{
    const int r = int(rank(sGeo, row));
    Place p;
    for (size_t k = 0; k < m_segments.size(); ++k) {
        const Segment &seg = m_segments[k];
        if (r < seg.offset || r >= seg.offset + seg.rows)
            continue;
        const int j = r - seg.offset;
        p.segment = int(k);
        // The first `units` positions of a segment are copy 0 of each unit and the rest copy 1.
        // The minimum unit count keeps copy at 0 or 1.
        p.unit = j % seg.units;
        p.copy = j / seg.units;
        // upper_bound picks the last site whose start is at or below the unit, skipping sites with
        // no units. With start {0,0,1,2}, unit 0 maps to site index 1.
        const size_t s = size_t(std::upper_bound(seg.start.begin(), seg.start.end(), p.unit) - seg.start.begin()) - 1;
        p.site = seg.sites[s];
        p.variant = p.unit - seg.start[s];
        p.siteUnits = seg.start[s + 1] - seg.start[s];
        break;
    }
    return p;
}

int Generator::rowAt(int segment, int unit, int copy) const
{
    const Segment &seg = m_segments[size_t(segment)];
    // Inverts the sGeo permutation at the same position place decodes: offset + copy * units +
    // unit.
    return int(m_perm[sGeo].Inverse(uint32_t(seg.offset + copy * seg.units + unit)));
}

std::string Generator::label(const Place &p) const
{
    const std::vector<int> dirs = directions(p.site);
    const int n = int(dirs.size());
    // Variants cycle through the allowed directions. For example, with dirs {0,1,3}, variant 4
    // picks dirs[1], " East".
    return Sites()[size_t(p.site)].name + kDirections[dirs[size_t(p.variant % n)]];
}

std::string Generator::unitName(const Place &p) const
{
    const Site &s = Sites()[size_t(p.site)];
    // Once the directions run out, a number is appended. For example, with 3 directions, variant 4
    // gives campus 1 and the suffix " 2".
    const int campus = p.variant / int(directions(p.site).size());
    // Only the first unit of such a site tries a hyphenated name joined with a neighbour that fits
    // 32 characters; otherwise it uses the plain label.
    if (p.variant == 0 && (s.flags & fLongUnit)) {
        std::vector<std::string> others = neighbours(p.site);
        others.erase(others.begin());
        const std::string joined = FitChoices({{s.name + "-"}, others}, 32, 0);
        if (!joined.empty())
            return joined;
    }
    return label(p) + (campus ? ' ' + std::to_string(campus + 1) : std::string());
}

int Generator::pattern(const Place &p) const
{
    const Site &s = Sites()[size_t(p.site)];
    // Flag-driven kinds apply only to a site's first school, and the order of the tests sets their
    // precedence.
    if (p.variant == 0 && p.copy == 0) {
        if (s.flags & fKura)
            return kKura;
        if (s.flags & fMacronName)
            return 0;
        if (s.flags & fLongName)
            return kAreaSchool;
        if (s.flags & fDigitName)
            return kActivityCentre;
        if (s.flags & fNational)
            return kCorrespondence;
    }
    if (p.variant == 0 && p.copy == 1 && (s.flags & fNational))
        return kHealthSchool;

    static const int placeSize[5] = {2, 2, 2, 0, 1}; // by urban area
    // A place's further schools are primary schools: it has one
    // intermediate and one college at most.
    const bool further = p.variant > 0;
    auto usable = [&](int k) {
        const Pattern &q = kPatterns[k];
        // A pattern must have positive weight and be allowed outside towns if the site is not a
        // town. Its size must fit the urban area. For further units it must not be secondary,
        // group 1 or a middle school.
        return q.weight > 0 && (s.town || !q.townOnly) && q.size <= placeSize[s.urban]
               && !(further && (q.secondary || q.group == 1 || k == kMiddleSchool));
    };
    auto clashes = [&](int a, int b) {
        return further ? std::string(kPatterns[a].name) == kPatterns[b].name : Clash(a, b);
    };
    // Depends only on site, variant and copy, so the same place always gives the same pattern.
    // schoolName and pattern itself recompute patterns of other places and rely on that.
    const uint64_t h = Hash(uint64_t(p.site) * 4096 + uint64_t(p.variant), uint64_t(p.copy) + 77);
    int k = WeightedPattern(h);
    // The second school of a unit differs from the first; a further unit's
    // first school differs from the one before it where that is cheap.
    int first = -1;
    // The recursion steps back one variant at a time and only for sites with at most 12 units, so
    // it goes no deeper than that.
    if (p.copy)
        first = pattern(Place{p.segment, p.unit, 0, p.site, p.variant, p.siteUnits});
    else if (further && p.siteUnits <= 12)
        first = pattern(Place{p.segment, p.unit - 1, 0, p.site, p.variant - 1, p.siteUnits});
    for (uint64_t attempt = 1; attempt < 24 && (!usable(k) || (first >= 0 && clashes(first, k))); ++attempt)
        k = WeightedPattern(Hash(h, attempt)); // drawn again, keeping the weights
    // After 23 weighted redraws, steps through the patterns in index order.
    while (!usable(k) || (first >= 0 && clashes(first, k)))
        k = (k + 1) % kPatternCount;
    return k;
}

std::string Generator::schoolName(const Place &p, int kind, const std::string &streetLine,
                                  std::string &slug) const
{
    const Site &s = Sites()[size_t(p.site)];
    const Pattern &pat = kPatterns[kind];
    const bool first = p.variant == 0 && p.copy == 0;

    // A place's schools carry its name; the second school of the same kind
    // there takes a direction ("Levin North School"), the seventh a campus.
    int same = p.variant;
    // Counts the earlier schools at this site (units in order, copy 0 then copy 1) that carry the
    // same pattern name; sites with more than 12 units use the variant instead. The count picks
    // the direction, and past the last direction a campus. For example, with 3 allowed directions
    // the fourth same-named school becomes "(Campus 2)".
    if (p.siteUnits <= 12) {
        const Segment &seg = m_segments[size_t(p.segment)];
        same = 0;
        for (int v = 0; v <= p.variant; ++v)
            for (int c = 0; c < 2; ++c) {
                if (v == p.variant && c == p.copy)
                    break;
                const int unit = p.unit - p.variant + v;
                // Only units below rows minus units have a copy 1. For example, with 10 rows and 7
                // units, units 0 to 2 have two schools.
                if (c == 1 && unit >= seg.rows - seg.units)
                    continue;
                const Place other{p.segment, unit, c, p.site, v, p.siteUnits};
                same += std::string(kPatterns[pattern(other)].name) == pat.name;
            }
    }
    const std::vector<int> dirs = directions(p.site);
    const int campus = same / int(dirs.size());
    std::string where = s.name + kDirections[dirs[size_t(same) % dirs.size()]];
    if (kind == kKura && first && !s.macronName.empty())
        where = s.macronName;
    if (first && (s.flags & fMacronName))
        where = s.macronName;

    std::string name;
    // A digit-named site's first school is named after its street line instead of a pattern.
    if (first && (s.flags & fDigitName)) {
        name = streetLine + " Activity Centre";
        slug = Slug(s.name) + pat.slugTail;
    } else if (kind == kCorrespondence) {
        name = pat.name;
        slug = pat.slugTail;
    } else {
        // The saint depends on site and variant, so different units of one site take different
        // saints.
        const std::string saint = kSaints[(Hash(uint64_t(p.site), 5) + uint64_t(p.variant)) % 20];
        name = pat.name;
        const size_t ps = name.find("{S}");
        if (ps != std::string::npos)
            name.replace(ps, 3, saint);
        // With a saint present, {P} takes the bare site name; otherwise it takes the place with
        // its direction.
        name.replace(name.find("{P}"), 3, ps != std::string::npos ? s.name : where);
        if (ps != std::string::npos)
            slug = "st" + Slug(saint) + "s" + Slug(s.name);
        else if (kind == kKura)
            slug = pat.slugTail + Slug(where);
        else
            slug = Slug(where) + pat.slugTail;
    }
    if (campus) {
        name += " (Campus " + std::to_string(campus + 1) + ')';
        // The campus number also lands in the slug, keeping the web address apart from the first
        // campus.
        slug += "campus" + std::to_string(campus + 1);
    }
    if (first && (s.flags & fLongName)) {
        std::vector<std::string> others = neighbours(p.site);
        others.erase(others.begin());
        const std::string full = FitList(name + " incorporating the former ", others, " Schools", 74);
        if (!full.empty())
            return full;
    }
    return name;
}

std::string Generator::personName(uint64_t k, bool macron) const
{
    const uint64_t males = MaleNames().size();
    const uint64_t given = males + FemaleNames().size();
    const uint64_t capacity = given * FamilyNames().size();
    // k modulo capacity is mapped through m_people. The given name is x % given, the family name x
    // / given, and the person is male when the given index is below the count of male names.
    const uint64_t x = m_people(uint32_t(k % capacity));
    const uint64_t g = x % given;
    const bool male = g < males;
    const uint64_t h = Hash(0x7171, x);
    std::string title;
    if (male)
        title = h % 20 == 0 ? kMaleTitles[1] : kMaleTitles[0];
    else
        title = h % 20 == 0 ? kFemaleTitles[3] : kFemaleTitles[(h >> 8) % 10 < 5 ? 0 : (h >> 8) % 10 < 9 ? 1 : 2];
    std::string first = male ? MaleNames()[g] : FemaleNames()[g - males];
    // The macron name replaces only the given name and keeps the title of the same sex.
    if (macron)
        first = male ? kMacronMaleName : kMacronFemaleName;
    std::string name = title + ' ' + first + ' ';
    // For example, k = 2 * capacity + 5 reuses person 5 with the initial 'C'.
    if (k >= capacity) // the larger benchmark tables: a middle initial
        name += std::string(1, char('A' + (k / capacity) % 26)) + ' ';
    return name + FamilyNames()[x / given];
}

std::string Generator::principal(int row) const
{
    // Values V(0..distinct-1): the last `trailing` end in a space (the last
    // three of them repeat V(0..2) with a space, so those names occur with and
    // without it); V(0..duplicates-1) occur twice; two carry a macron; one
    // has the longest length.
    const int empty = Scaled(5);
    // Rank layout: ranks below `empty` stay blank, the next `distinct` ranks give V(k), and the
    // rest give V(k - distinct) again. For example, if Scaled gives 5, 2534, 2 and 41 and filled
    // is 2540, then distinct = 2533 and duplicates = 7. k = 7 and 8 carry the macron, k = 9 is the
    // long name, and k = 2492 to 2532 end in a space, the last three being V(0..2) plus a space.
    const int filled = m_rows - empty;
    const int distinct = std::max(1, std::min(filled, Scaled(2534) - 1));
    const int duplicates = filled - distinct;
    const int nonAscii = Scaled(2);
    // At least 3, so V(0..2) are ordinary names that the spaced copies at the end repeat.
    const int firstPlain = std::max(duplicates, 3);
    const int trailing = std::max(0, std::min(Scaled(41), distinct - firstPlain - nonAscii - 1));
    const int pairs = std::min(3, trailing);

    const int r = int(rank(sPrincipal, row));
    if (r < empty)
        return std::string();
    int k = r - empty;
    if (k >= distinct)
        k -= distinct; // a second school of the same principal

    if (k >= distinct - pairs)
        return personName(uint64_t(k - (distinct - pairs))) + ' ';
    if (k >= distinct - trailing)
        return personName(uint64_t(k)) + ' ';
    if (k >= firstPlain && k < firstPlain + nonAscii)
        return personName(uint64_t(k), true);
    if (k == firstPlain + nonAscii) {
        std::vector<std::string> women;
        for (const std::string &n : FemaleNames())
            women.push_back(n + ' ');
        std::vector<std::string> families(FamilyNames().begin(), FamilyNames().end());
        std::vector<std::string> joined;
        for (const std::string &f : families)
            joined.push_back(f + '-');
        // Tries "Mrs", a given name, a hyphenated family name and a family name within 35
        // characters, falling back to an ordinary name when none fits.
        const std::string name = FitChoices({{"Mrs "}, women, joined, families}, 35, uint64_t(k));
        if (!name.empty())
            return name;
    }
    return personName(uint64_t(k));
}

std::string Generator::community(const Place &p, std::string &id) const
{
    const Segment &seg = m_segments[size_t(p.segment)];
    if (seg.community == 0) {
        id.clear();
        return std::string();
    }
    const Site &s = Sites()[size_t(p.site)];
    // Always five digits, from 10000 to 99999, and the same for every school of the site.
    id = std::to_string(10000 + (uint64_t(p.site) * 7919 + 1234) % 90000);
    const std::string where = s.macronName.empty() ? s.name : s.macronName;
    if (seg.community == 1)
        return Hash(43, uint64_t(p.site)) % 3 == 0 ? std::string("K") + kAMacron + "hui Ako o " + where
                                                   : where + " K" + kAMacron + "hui Ako";
    if (seg.community == 3)
        return s.name + " Community of Learning ";
    if (s.flags & fLongCommunity) {
        // A long community lists all the places of the territorial authority within 64 characters.
        const std::string full = FitList("", neighbours(p.site), " Schools Community of Learning", 64);
        if (!full.empty())
            return full;
    }
    return s.name + " Community of Learning";
}

void Generator::Fill(int row, Record &out) const
{
    // Everything is cleared first, so a column that a branch skips stays empty or 0 instead of
    // keeping the previous row's value.
    for (std::string &t : out.text)
        t.clear();
    out.number.fill(0.0f);

    const Place p = place(row);
    const Site &s = Sites()[size_t(p.site)];
    const int kind = pattern(p);
    const Pattern &pat = kPatterns[kind];

    // The street line is made first because both the activity-centre name and the postal address
    // use it. schoolName also produces the slug that contact needs.
    const std::string streetLine = street(row);
    std::string slug;
    out.text[SchoolName] = schoolName(p, kind, streetLine, slug);
    out.text[Principal] = principal(row);
    contact(row, p, slug, out);
    addresses(row, p, streetLine, out);

    out.text[Urban_Area] = kUrbanAreas[s.urban];
    out.text[SchoolType] = pat.type;
    out.text[Definition] = pat.definition;
    out.text[Authority] = kAuthorities[pat.authority];
    // Authorities 2 and up always get the third text; the others get the first one for 78 in 100
    // schools.
    out.text[SchoolDonations] = pat.authority >= 2 ? kDonations[2]
                                                   : kDonations[hash(sRoll, row, 3) % 100 < 78 ? 0 : 1];
    out.text[Gender] = kGenders[pat.gender];

    geography(row, p, out);
    // Set after geography, overriding its electorate.
    if (kind == kCorrespondence)
        out.text[Maori_Electorate] = kMaoriElectorates[kNotApplicableElectorate];
    out.text[Community_of_Learning_Name] = community(p, out.text[Community_of_Learning_ID]);
    numbers(row, p, kind, out);
}

void Generator::contact(int row, const Place &p, const std::string &slug, Record &out) const
{
    const Site &s = Sites()[size_t(p.site)];
    const int noPhone = Scaled(11);
    const int rp = int(rank(sTelephone, row));
    const uint64_t hp = hash(sTelephone, row);
    const std::string area = std::string("0") + s.code + ' ';
    std::string local = localNumber(hp >> 4);
    // Ranks below noPhone have no telephone, and rank noPhone always gets an 0800 number. Above
    // that, one in 30 gets 0800, one in 20 a mobile number, and the rest the area code plus a
    // local number. The first two tests never overlap, since a value that is 0 modulo 30 is even
    // and one that is 1 modulo 20 is odd.
    if (rp == noPhone || (rp > noPhone && hp % 30 == 0))
        out.text[Telephone] = "0800 " + digits(hp >> 8, 2) + ' ' + digits(hp >> 16, 2) + ' ' + digits(hp >> 24, 2);
    else if (rp > noPhone && hp % 20 == 1)
        out.text[Telephone] = "02" + std::string(1, "127"[(hp >> 40) % 3]) + ' ' + localNumber(hp >> 4);
    else if (rp > noPhone)
        out.text[Telephone] = area + local;

    if (int(rank(sFax, row)) >= Scaled(399)) {
        // Usually the next number after the school's own line.
        if (out.text[Telephone].rfind(area, 0) == 0 && local.back() != '9') {
            ++local.back();
            out.text[Fax] = area + local;
        } else {
            out.text[Fax] = area + localNumber(hash(sFax, row));
        }
    }

    const bool longest = row == m_longRow;
    const int rm = keptRank(sEmail, row, Scaled(72));
    const uint64_t hm = hash(sEmail, row);
    if (longest) {
        std::vector<std::string> forms{slug, slug + "school"};
        std::string hyphened;
        const std::string &name = out.text[SchoolName];
        // Lowercases letters, turns spaces into hyphens and drops everything else, stopping at "
        // incorporating". For example, "Mount Roskill North School" becomes
        // "mount-roskill-north-school".
        for (size_t i = 0; i < name.size() && name.compare(i, 14, " incorporating") != 0; ++i) {
            const char c = name[i];
            if (c == ' ')
                hyphened += '-';
            else if (std::isalpha(static_cast<unsigned char>(c)))
                hyphened += char(std::tolower(static_cast<unsigned char>(c)));
        }
        forms.push_back(hyphened);
        std::vector<std::string> boxes(std::begin(kLongMailboxes), std::end(kLongMailboxes));
        out.text[Email] = FitChoices({boxes, forms, {".school.nz"}}, 44, 0);
        if (out.text[Email].empty())
            out.text[Email] = "office@" + slug + ".school.nz";
        const std::string &mail = out.text[Email];
        const std::string head = "https://www." + mail.substr(mail.find('@') + 1) + '/';
        // The path fills what is left of 70 characters after the scheme and domain.
        out.text[Website] = head + FitWebPath(70 - head.size(), hm);
        return;
    }
    // A long name's address keeps only its place, so every mailbox fits.
    const std::string domain = (slug.size() <= 24 ? slug : Slug(s.name)) + ".school.nz";
    // The lowest Scaled(72) ranks have no address, and keptRank keeps the harbour row among those
    // that have one.
    if (rm >= Scaled(72))
        out.text[Email] = kMailboxes[hm % 7] + domain;
    const int rw = keptRank(sWebsite, row, Scaled(209));
    if (rw >= Scaled(209))
        out.text[Website] = kSchemes[hash(sWebsite, row) % 3] + domain;
}

std::string Generator::street(int row) const
{
    const uint64_t hs = hash(sStreet, row);
    const std::vector<std::string> &names = StreetNames();
    // Only rank 0 tries a corner address of at most 40 characters.
    if (rank(sStreet, row) == 0) {
        const std::string corner = FitChoices({{"Corner "}, names, {" and "}, names}, 40, hs);
        if (!corner.empty())
            return corner;
    }
    return std::to_string(Between(hs, 1, 480)) + ' ' + names[(hs >> 20) % names.size()];
}

void Generator::addresses(int row, const Place &p, const std::string &streetLine, Record &out) const
{
    const Site &s = Sites()[size_t(p.site)];
    out.text[Street] = streetLine;
    out.text[Suburb] = s.suburb;
    out.text[City] = s.city;

    const int noPostal2 = Scaled(1303);
    const uint64_t h2 = hash(sPostal2, row);
    if (keptRank(sPostal2, row, noPostal2) >= noPostal2)
        out.text[PostalAddress2] = s.town ? "RD " + std::to_string(Between(h2, 1, 9)) : s.suburb;

    const int noPostal = Scaled(7);
    const int r1 = int(rank(sPostal1, row));
    const uint64_t h1 = hash(sPostal1, row);
    // Rank noPostal always gets a corner address. Higher ranks use the street line when it fits 39
    // characters and the school is rural or the form is 11 or more; otherwise a PO Box, which
    // places that are not towns always get; otherwise a Private Bag.
    if (r1 == noPostal) {
        out.text[PostalAddress1] = FitChoices({{"Corner "}, StreetNames(), {" and "}, StreetNames()}, 39, h1);
    } else if (r1 > noPostal) {
        const int form = int(h1 % 20);
        const bool rural = out.text[PostalAddress2].rfind("RD ", 0) == 0;
        if ((rural || form >= 11) && streetLine.size() <= 39)
            out.text[PostalAddress1] = streetLine;
        else if (form < 9 || !s.town)
            out.text[PostalAddress1] = "PO Box " + std::to_string(Between(h1 >> 8, 1, 9999));
        else
            out.text[PostalAddress1] = "Private Bag " + std::to_string(Between(h1 >> 8, 3001, 3099));
    }
    if (r1 >= noPostal)
        out.text[PostalAddress3] = s.city;

    const Segment &seg = m_segments[size_t(p.segment)];
    const int j = int(rank(sGeo, row)) - seg.offset;
    // The last Scaled(11) positions of segment 18 get postcode 0.
    const bool missing = p.segment == kZeroPostcodeSegment && j >= seg.rows - Scaled(11);
    out.number[PostalCode] = missing ? 0.0f : float(s.postcode);
}

void Generator::geography(int row, const Place &p, Record &out) const
{
    const Site &s = Sites()[size_t(p.site)];
    const Area &a = Areas()[size_t(s.area)];
    out.text[Census_Area_Unit] = unitName(p);
    // The lowest ranks of each of these salts leave that group of columns empty.
    if (int(rank(sAreaEmpty, row)) >= Scaled(2)) {
        out.text[Territorial_Authority] = a.name;
        out.text[Regional_Council] = kRegionalCouncils[a.region];
    }
    if (int(rank(sOfficeEmpty, row)) >= Scaled(6))
        out.text[MOELocalOffice] = kLocalOffices[a.office];
    out.text[Education_Region] = kEducationRegions[a.education];
    out.text[General_Electorate] = s.electorate;
    out.text[Maori_Electorate] = kMaoriElectorates[a.maori];
    if (int(rank(sWardEmpty, row)) >= Scaled(1))
        out.text[Ward] = s.ward;
}

void Generator::numbers(int row, const Place &p, int kind, Record &out) const
{
    // Up to 9999 rows the number comes from the m_schoolNumbers permutation; beyond that it is the
    // row plus one.
    out.number[SchoolNumber] = float(m_rows <= 9999 ? 1 + int(m_schoolNumbers(uint32_t(row))) : row + 1);

    const Site &s = Sites()[size_t(p.site)];
    const Segment &seg = m_segments[size_t(p.segment)];
    const int j = int(rank(sGeo, row)) - seg.offset;
    // The last Scaled(22) positions of segment 10 have no coordinates.
    if (p.segment == kZeroPositionSegment && j >= seg.rows - Scaled(22)) {
        out.number[Longitude] = 0; // not yet surveyed
        out.number[Latitude] = 0;
    } else {
        // The Longitude column holds the latitude figure and the Latitude
        // column the longitude figure, negative east of the date line.
        const uint64_t hc = Hash(uint64_t(p.site) * 4096 + uint64_t(p.unit), 99);
        const double spread = s.town ? 0.02 : 0.04;
        out.number[Longitude] = decimals(s.lat + (unit(hc) - 0.5) * spread, 5);
        out.number[Latitude] = decimals(s.lon + (unit(Mix(hc)) - 0.5) * spread, 4);
    }

    // The lowest Scaled(38) ranks get 99, the next Scaled(9) get 0, and the rest get 1 to 10.
    const int rd = int(rank(sDecile, row));
    if (rd < Scaled(38))
        out.number[Decile] = 99;
    else if (rd < Scaled(38) + Scaled(9))
        out.number[Decile] = 0;
    else
        out.number[Decile] = float(Between(hash(sDecile, row), 1, 10));

    if (int(rank(sRoll, row)) < Scaled(15))
        return; // a school with no roll return: every roll stays 0

    const Pattern &k = kPatterns[kind];
    const uint64_t h = hash(sRoll, row);
    int total = Between(h, k.rollLow, k.rollHigh);
    if (s.urban == 3 && kind != kAreaSchool) // a country school
        total = std::min(total, Between(Hash(h, 9), 8, 160));
    int weights[6] = {Between(Hash(h, 1), 20, 80), Between(Hash(h, 2), 5, 60),
                      Between(Hash(h, 3), 0, 25), Between(Hash(h, 4), 0, 25),
                      Between(Hash(h, 5), 0, 3), Between(Hash(h, 6), 0, 3)};
    if (kind == kKura) {
        weights[0] = Between(Hash(h, 1), 0, 3);
        // Kura rolls go almost wholly to the second share, with no fourth share.
        weights[1] = 95;
        weights[3] = 0;
    }
    const int sum = weights[0] + weights[1] + weights[2] + weights[3] + weights[4] + weights[5];
    int parts[6];
    int given = 0;
    // Shares 1 to 5 are rounded down, shares 4 and 5 are capped at 999, and share 0 takes the
    // rest, so the parts always add up to the total. For example, a total of 100 with weights
    // {50,30,10,10,0,0} gives 50, 30, 10, 10, 0, 0.
    for (int i = 1; i < 6; ++i) {
        parts[i] = total * weights[i] / sum;
        if (i >= 4)
            parts[i] = std::min(parts[i], 999);
        given += parts[i];
    }
    parts[0] = total - given;

    out.number[SchoolRoll] = float(total);
    out.number[European_Pakeha_Roll] = float(parts[0]);
    out.number[Maori_Roll] = float(parts[1]);
    out.number[Pacific_Island_Roll] = float(parts[2]);
    out.number[Asian_Roll] = float(parts[3]);
    out.number[MELAA] = float(parts[4]);
    out.number[Other_Roll] = float(parts[5]);
    out.number[International_Students_Roll] =
        float(k.secondary && kind != kCorrespondence && Hash(h, 7) % 3 == 0 ? Between(Hash(h, 8), 1, 120) : 0);
}

std::vector<std::string> Generator::Phrases()
{
    // Collects every fixed text the generator can put into a value.
    std::vector<std::string> v = WordPhrases();
    auto add = [&](const char *t) { v.push_back(t); };
    for (const Area &a : Areas()) {
        add(a.name);
        if (a.ward)
            add(a.ward);
    }
    for (const char *t : kRegionalCouncils) add(t);
    for (const char *t : kLocalOffices) add(t);
    for (const char *t : kEducationRegions) add(t);
    for (const char *t : kMaoriElectorates) add(t);
    for (const char *t : kUrbanAreas) add(t);
    for (const Site &s : Sites())
        for (const std::string *t : {&s.name, &s.macronName, &s.suburb, &s.city, &s.electorate, &s.ward})
            v.push_back(*t);
    v.insert(v.end(), StreetNames().begin(), StreetNames().end());
    for (const Pattern &p : kPatterns) {
        add(p.type);
        add(p.definition);
        std::string name = p.name; // without its placeholders
        // "{S}'s" is removed before "{S}", so no stray "'s" is left behind.
        for (const char *hole : {"{P}", "{S}'s", "{S}"})
            for (size_t at; (at = name.find(hole)) != std::string::npos;)
                name.erase(at, std::string(hole).size());
        v.push_back(name);
        add(p.slugTail);
    }
    for (const char *t : kAuthorities) add(t);
    for (const char *t : kDonations) add(t);
    for (const char *t : kGenders) add(t);
    for (const char *t : kSaints) add(t);
    for (const char *t : kLongMailboxes) add(t);
    for (const char *t : kDirections) add(t);
    for (const char *t : kFixedWords) add(t);
    return v;
}

} // namespace qrl
