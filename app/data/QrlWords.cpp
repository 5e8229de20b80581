/*
 * Provides the deterministic pieces the directory is built from: a 64-bit mixer and a two-input
 * hash, a keyed permutation of row indexes, a slug maker, fixed name and web-word lists, and
 * searches that assemble text of an exact byte length. Hash drives Between, the Permutation rounds
 * and the rotated start of FitChoices, so equal seeds and keys give equal output. The name lists
 * are function-local statics built on first use, and WordPhrases gathers every phrase into one
 * vector.
 */
#include "QrlWords.h"

#include <cctype>
#include <functional>

namespace qrl {

const char *const kOMacronCapital = "\xC5\x8C";
const char *const kAMacron = "\xC4\x81";
const char *const kEnDash = "\xE2\x80\x93";
const char *const kRightQuote = "\xE2\x80\x99";

const char *const kMacronMaleName = "T\xC4\x81mati";
const char *const kMacronFemaleName = "M\xC4\x81rama";
const char *const kMaleTitles[2] = {"Mr", "Dr"};
const char *const kFemaleTitles[4] = {"Mrs", "Ms", "Miss", "Dr"};

// Scrambles x with an add, two xor-shift-multiply steps and a final xor-shift. Unsigned arithmetic
// wraps, so every input gives a defined result.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Mixes a on its own, multiplies b by a constant and mixes the xor of the two once more. Because a
// and b are treated differently, Hash(a, b) and Hash(b, a) generally differ.
uint64_t Hash(uint64_t a, uint64_t b)
{
    return Mix(Mix(a) ^ (b * 0xD6E8FEB86659FD93ull));
}

// Reduces h to one of the hi - lo + 1 whole numbers from lo to hi by remainder. For example, h =
// 23, lo = 1 and hi = 10 give 1 + 23 % 10 = 4. This needs hi >= lo.
int Between(uint64_t h, int lo, int hi)
{
    return lo + int(h % uint64_t(hi - lo + 1));
}

// Finds the smallest bit count whose power of two reaches n and splits it into two halves of
// m_half bits, so encrypt covers 2^(2*m_half) values, at least n. For n = 2562 that gives bits 12,
// m_half 6, m_mask 63 and a domain of 0 to 4095. For n = 5, bits is 3, m_half rounds up to 2 and
// the domain is 0 to 15. An n of zero is treated as 1.
Permutation::Permutation(uint32_t n, uint64_t key)
    : m_n(n ? n : 1), m_key(key)
{
    unsigned bits = 1;
    while ((uint64_t(1) << bits) < m_n)
        ++bits;
    m_half = (bits + 1) / 2;
    m_mask = (uint32_t(1) << m_half) - 1;
}

// Four Feistel rounds over a high half l and a low half r. Each round swaps the halves and xors
// the old l with a hash of (key + round, old r) cut to m_mask. Each round can be undone, so the
// map is a bijection on inputs below 2^(2*m_half).
uint32_t Permutation::encrypt(uint32_t x) const
{
    uint32_t l = x >> m_half;
    uint32_t r = x & m_mask;
    for (uint64_t round = 0; round < 4; ++round) {
        const uint32_t t = l ^ (uint32_t(Hash(m_key + round, r)) & m_mask);
        l = r;
        r = t;
    }
    return (l << m_half) | r;
}

// Runs the rounds from 3 down to 0, recomputing each hash from the half that encrypt left
// unchanged. This makes decrypt(encrypt(x)) == x for any x below 2^(2*m_half).
uint32_t Permutation::decrypt(uint32_t x) const
{
    uint32_t l = x >> m_half;
    uint32_t r = x & m_mask;
    for (uint64_t round = 4; round-- > 0;) {
        const uint32_t t = r ^ (uint32_t(Hash(m_key + round, l)) & m_mask);
        r = l;
        l = t;
    }
    return (l << m_half) | r;
}

uint32_t Permutation::operator()(uint32_t i) const
{
    // The walk stays on i's cycle, which holds i itself, so it ends below n.
    uint32_t x = i;
    do
        x = encrypt(x);
    while (x >= m_n);
    return x;
}

// Walks i's cycle backwards with decrypt until it lands below n. For y below n this yields the i
// with operator()(i) == y.
uint32_t Permutation::Inverse(uint32_t y) const
{
    uint32_t x = y;
    do
        x = decrypt(x);
    while (x >= m_n);
    return x;
}

// Keeps ASCII letters and digits, lower-cased, and drops other ASCII. A byte of 0x80 or above
// starts a multi-byte character, which yields a plain vowel only for the two-byte sequences tested
// below and is otherwise dropped whole. For example, O'Brien gives obrien and the macron spelling
// of Tamati gives tamati.
std::string Slug(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // A macron vowel becomes its plain vowel; other characters go.
            if (c == 0xC4 && i + 1 < s.size()) {
                const unsigned char d = static_cast<unsigned char>(s[i + 1]);
                out += d == 0x81 ? "a" : d == 0xAB ? "i" : "";
            } else if (c == 0xC5 && i + 1 < s.size()) {
                const unsigned char d = static_cast<unsigned char>(s[i + 1]);
                out += (d == 0x8C || d == 0x8D) ? "o" : d == 0xAB ? "u" : "";
            }
            // Skips the continuation bytes (10xxxxxx) of the same character so they are not read
            // as characters of their own. A three-byte en dash is therefore dropped in one step.
            while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
                ++i;
        } else if (std::isalnum(c)) {
            out += char(std::tolower(c));
        }
    }
    return out;
}

namespace {

// Common given names of New Zealand's communities: European, Maori,
// Pacific and Asian.
const char *const kMale[] = {
    "John", "David", "Peter", "Michael", "Mark", "Paul", "Andrew", "Richard", "Stephen",
    "Robert", "James", "Grant", "Craig", "Brent", "Wayne", "Murray", "Graeme", "Bruce",
    "Kevin", "Ian", "Neil", "Simon", "Timothy", "Matthew", "Daniel", "Nathan", "Hamish",
    "Scott", "Brendon", "Darren", "Shane", "Glenn", "Trevor", "Alistair", "Warren", "Phillip",
    "Geoffrey", "Anthony", "Christopher", "Jonathan", "Wiremu", "Hemi", "Rawiri", "Tamati",
    "Mikaere", "Hohepa", "Piripi", "Tane", "Nikau", "Manaia", "Hone", "Matiu", "Sione",
    "Tevita", "Sefo", "Ioane", "Pita", "Viliami", "Semisi", "Iosefa", "Wei", "Jun", "Rajesh",
    "Sanjay", "Arjun", "Vikram", "Minh", "Jin"};
const char *const kFemale[] = {
    "Susan", "Karen", "Jennifer", "Sarah", "Michelle", "Anne", "Catherine", "Julie", "Jane",
    "Helen", "Margaret", "Lynda", "Christine", "Deborah", "Fiona", "Alison", "Nicola",
    "Rachel", "Kirsten", "Joanne", "Angela", "Denise", "Sandra", "Gillian", "Wendy",
    "Raewyn", "Robyn", "Lisa", "Kathryn", "Anna", "Emma", "Kate", "Megan", "Sharon",
    "Vanessa", "Tracey", "Leanne", "Maree", "Bronwyn", "Diane", "Alexandra", "Elizabeth",
    "Philippa", "Rebecca", "Jacqueline", "Aroha", "Mere", "Huhana", "Marama", "Hine", "Kiri",
    "Anahera", "Ngaire", "Awhina", "Moana", "Hana", "Hinemoa", "Mele", "Salote", "Malia",
    "Lupe", "Seini", "Losana", "Ana", "Sina", "Priya", "Anjali", "Mei", "Ling", "Sunita",
    "Deepa"};
const char *const kFamily[] = {
    "Smith", "Jones", "Williams", "Brown", "Wilson", "Taylor", "Anderson", "Thompson",
    "Walker", "White", "Martin", "Clark", "Harris", "Robinson", "Young", "King", "Wright",
    "Scott", "Green", "Hall", "Campbell", "Stewart", "Mitchell", "Morris", "Edwards",
    "Turner", "Parker", "Cooper", "Kelly", "Murphy", "Ryan", "Baker", "Wood", "Hughes",
    "Hill", "Ward", "Bell", "Reid", "Ross", "Fraser", "Morrison", "Watson", "Murray",
    "Cameron", "Graham", "Johnston", "Kennedy", "Marshall", "McDonald", "McKenzie",
    "Sutherland", "Gray", "Robertson", "Russell", "Davies", "Evans", "Lewis", "Collins",
    "O'Brien", "Sullivan", "Burke", "Doyle", "Fitzgerald", "Jansen", "Bakker", "Davidson",
    "Harrison", "Simpson", "Stevens", "Knight", "Ellis", "Hunter", "Gibson", "Wallace",
    "Chapman", "Dixon", "Barnes", "Miller", "Jackson", "Ngata", "Parata", "Tipene",
    "Henare", "Rapana", "Paki", "Kereama", "Wihongi", "Ruru", "Pomare", "Hapeta", "Waaka",
    "Tamihana", "Nikora", "Poutama", "Ranginui", "Tawhai", "Kingi", "Herewini", "Paewai",
    "Hohaia", "Maaka", "Leota", "Tuala", "Faleolo", "Sapolu", "Aumua", "Fonoti", "Toleafoa",
    "Masoe", "Tupou", "Taufa", "Fifita", "Havili", "Lolohea", "Marsters", "Vaifale",
    "Afamasaga", "Pouono", "Tuimavave", "Faumuina", "Fuimaono", "Lemalu", "Wong", "Chen",
    "Li", "Wang", "Zhang", "Liu", "Chan", "Singh", "Patel", "Sharma", "Kumar", "Kim", "Park",
    "Nguyen", "Tran", "Gupta", "Tan", "Lim", "Ng", "Yang", "Huang", "Zhou", "Lee", "Chand",
    "Prasad", "Naidu", "Reddy"};

// Pages that school web sites carry.
const char *const kWebWords[] = {"about", "about-us", "our-school", "enrolment", "enrolments",
                                 "enrolment-zone", "contact", "contact-us", "news",
                                 "newsletters", "policies", "board-of-trustees", "term-dates",
                                 "uniform", "staff", "prospectus", "curriculum", "community",
                                 "events", "sport", "library", "kahui-ako", "welcome", "te-reo",
                                 "international-students", "home", "school-zone", "our-people"};

// Copies each C string of a fixed-size array into a vector of std::string, keeping array order.
template <size_t N>
std::vector<std::string> list(const char *const (&a)[N])
{
    return std::vector<std::string>(std::begin(a), std::end(a));
}

} // namespace

const std::vector<std::string> &MaleNames()
{
    // Built once on the first call and shared by every later call.
    static const std::vector<std::string> v = list(kMale);
    return v;
}

const std::vector<std::string> &FemaleNames()
{
    static const std::vector<std::string> v = list(kFemale);
    return v;
}

const std::vector<std::string> &FamilyNames()
{
    static const std::vector<std::string> v = list(kFamily);
    return v;
}

// Depth-first search with backtracking. Each slot tries its options starting from a rotation given
// by Hash(seed, slot), and skips any option that would pass length. The first complete fill found
// wins. Zero slots succeed only when length is 0, and a slot with no options makes the result
// empty.
std::string FitChoices(const std::vector<std::vector<std::string>> &slots, size_t length,
                       uint64_t seed)
{
    std::vector<size_t> pick(slots.size());
    // pick is shared by every recursion level. Once a branch returns true nothing writes to it
    // again, so it holds the winning choice for each slot.
    std::function<bool(size_t, size_t)> search = [&](size_t slot, size_t used) {
        if (slot == slots.size())
            return used == length;
        const std::vector<std::string> &options = slots[slot];
        for (size_t n = 0; n < options.size(); ++n) {
            // With 10 options and Hash(seed, slot) % 10 == 7, options 7, 8, 9, 0, …, 6 are tried
            // in that order.
            const size_t i = (n + Hash(seed, slot) % options.size()) % options.size();
            if (used + options[i].size() > length)
                continue;
            pick[slot] = i;
            if (search(slot + 1, used + options[i].size()))
                return true;
        }
        return false;
    };
    if (!search(0, 0))
        return std::string();
    std::string out;
    for (size_t s = 0; s < slots.size(); ++s)
        out += slots[s][pick[s]];
    return out;
}

// Tries two items, then three, then four. Within each count it tries every choice of increasing
// indexes in lexicographic order and returns the first joined text whose byte size equals length,
// so fewer items win. With no prefix or suffix, items Ab, Cd, Efg and length 10, "Ab and Cd" is 9
// bytes, so "Ab and Efg" is returned. Fewer than two items always give an empty result.
std::string FitList(const std::string &prefix, const std::vector<std::string> &items,
                    const std::string &suffix, size_t length)
{
    const size_t n = items.size();
    auto join = [&](const std::vector<size_t> &chosen) {
        std::string s = prefix;
        for (size_t k = 0; k < chosen.size(); ++k) {
            // The last item is joined with " and " and earlier ones with ", ", so three items read
            // "A, B and C".
            if (k > 0)
                s += k + 1 == chosen.size() ? " and " : ", ";
            s += items[chosen[k]];
        }
        return s + suffix;
    };
    for (size_t count = 2; count <= 4; ++count) {
        std::vector<size_t> chosen(count);
        // Fills chosen[k] only with indexes above the previous pick, so items keep their order and
        // none repeats. A full choice is kept only when its size matches.
        std::function<std::string(size_t, size_t)> walk = [&](size_t k, size_t from) -> std::string {
            if (k == count) {
                const std::string s = join(chosen);
                return s.size() == length ? s : std::string();
            }
            for (size_t i = from; i < n; ++i) {
                chosen[k] = i;
                const std::string s = walk(k + 1, i + 1);
                if (!s.empty())
                    return s;
            }
            return std::string();
        };
        const std::string s = walk(0, 0);
        if (!s.empty())
            return s;
    }
    return std::string();
}

// Tries one path word, then two, three and four, so the fewest segments that fit win. Every word
// except the last carries a trailing '/', which counts toward length. A length of 4 gives news or
// home, depending on where the seed's rotation starts.
std::string FitWebPath(size_t length, uint64_t seed)
{
    const std::vector<std::string> words = list(kWebWords);
    for (size_t parts = 1; parts <= 4; ++parts) {
        std::vector<std::vector<std::string>> slots;
        for (size_t p = 0; p < parts; ++p) {
            std::vector<std::string> options;
            for (const std::string &w : words)
                options.push_back(p + 1 < parts ? w + "/" : w);
            slots.push_back(options);
        }
        const std::string s = FitChoices(slots, length, seed);
        if (!s.empty())
            return s;
    }
    return std::string();
}

// Concatenates male names, female names, family names, web words, the two macron names, then the
// male and female titles. Nothing is deduplicated, so Scott, Murray and the title Dr each appear
// twice.
std::vector<std::string> WordPhrases()
{
    std::vector<std::string> v = list(kMale);
    for (const std::vector<std::string> *l : {&FemaleNames(), &FamilyNames()})
        v.insert(v.end(), l->begin(), l->end());
    for (const char *w : kWebWords)
        v.push_back(w);
    v.push_back(kMacronMaleName);
    v.push_back(kMacronFemaleName);
    for (const char *t : kMaleTitles)
        v.push_back(t);
    for (const char *t : kFemaleTitles)
        v.push_back(t);
    return v;
}

} // namespace qrl
