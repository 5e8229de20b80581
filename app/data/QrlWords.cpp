#include "QrlWords.h"

#include <cctype>

namespace qrl {

const char *const kOMacronCapital = "\xC5\x8C";
const char *const kAMacron = "\xC4\x81";
const char *const kEnDash = "\xE2\x80\x93";
const char *const kRightQuote = "\xE2\x80\x99";

uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t Hash(uint64_t a, uint64_t b)
{
    return Mix(Mix(a) ^ (b * 0xD6E8FEB86659FD93ull));
}

int Between(uint64_t h, int lo, int hi)
{
    return lo + int(h % uint64_t(hi - lo + 1));
}

Permutation::Permutation(uint32_t n, uint64_t key)
    : m_n(n ? n : 1), m_key(key)
{
    unsigned bits = 1;
    while ((uint64_t(1) << bits) < m_n)
        ++bits;
    m_half = (bits + 1) / 2;
    m_mask = (uint32_t(1) << m_half) - 1;
}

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

uint32_t Permutation::operator()(uint32_t i) const
{
    // The walk stays on i's cycle, which holds i itself, so it ends below n.
    uint32_t x = i;
    do
        x = encrypt(x);
    while (x >= m_n);
    return x;
}

namespace {

const char *const kConsonants[] = {"h", "k", "m", "n", "p", "r", "t", "w", "ng", "wh"};
const char kVowels[] = {'a', 'e', 'i', 'o', 'u'};
const char kFirstVowels[] = {'a', 'i', 'o', 'u'};

// English-style parts; every first part holds a letter (b, c, d, f, l, s, v,
// x, y) that no syllable has, so the two kinds never meet.
const char *const kFirstParts[] = {"Ash",  "Birch", "Bram", "Clif", "Dun",  "Elm",
                                   "Fern", "Glen",  "Hazel", "Lin", "Mill", "Bell",
                                   "Red",  "Silver", "Stone", "Wil", "Wood", "Fox",
                                   "Kings", "Brook", "Cedar", "Dale", "Lake", "Bay"};
const char *const kSecondParts[] = {"bury", "dale",  "field", "ford",  "ham",  "hurst", "ley",
                                    "mead", "mont",  "ridge", "ton",   "vale", "wick",  "wood",
                                    "brook", "by",   "don",   "stead", "haven", "combe"};
constexpr uint64_t kFirstCount = sizeof kFirstParts / sizeof *kFirstParts;
constexpr uint64_t kSecondCount = sizeof kSecondParts / sizeof *kSecondParts;

std::string syllables(uint64_t k, int minSyllables)
{
    // Mixed radix: the first syllable from 40, every further one from 50. The
    // syllables parse back uniquely (each consonant binds the next vowel), so
    // distinct k give distinct words.
    std::string w = kConsonants[k % 10];
    w += kFirstVowels[(k / 10) % 4];
    k /= 40;
    int count = 1;
    do {
        w += kConsonants[k % 10];
        w += kVowels[(k / 10) % 5];
        k /= 50;
        ++count;
    } while (k > 0 || count < minSyllables);
    return w;
}

} // namespace

std::string SyllableWord(uint64_t k, int minSyllables)
{
    // Skip the k that would make fewer syllables than asked for.
    uint64_t skip = 0;
    uint64_t block = 40;
    for (int s = 2; s < minSyllables; ++s) {
        block *= 50;
        skip = block;
    }
    k += skip;
    // Spread neighbouring k over all words of the same length, so that their
    // last syllables differ too: an affine map within that length's range,
    // whose size (a multiple of 2, 5 and 7 only) is coprime to the factor.
    uint64_t low = 0;
    uint64_t high = 2000;
    while (k >= high) {
        low = high;
        high *= 50;
    }
    k = low + ((k - low) * 1000003ull + 12345) % (high - low);
    return syllables(k, minSyllables);
}

std::string Word(uint64_t k, int minSyllables)
{
    std::string w;
    if (k % 4 == 3 && k / 4 < kFirstCount * kSecondCount) {
        const uint64_t e = k / 4;
        w = std::string(kFirstParts[e % kFirstCount]) + kSecondParts[e / kFirstCount];
    } else {
        w = SyllableWord(k, minSyllables);
    }
    w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
    return w;
}

std::string LetterWord(size_t n, uint64_t seed)
{
    std::string w;
    uint64_t h = seed;
    while (w.size() < n) {
        h = Mix(h);
        w += "hkmnprtw"[h % 8];
        w += kVowels[(h >> 8) % 5];
    }
    w.resize(n);
    w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
    return w;
}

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
            while (i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80)
                ++i;
        } else if (std::isalnum(c)) {
            out += char(std::tolower(c));
        }
    }
    return out;
}

bool Macronize(std::string &s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const char *m = nullptr;
        switch (s[i]) {
        case 'a': m = "\xC4\x81"; break;
        case 'i': m = "\xC4\xAB"; break;
        case 'o': m = "\xC5\x8D"; break;
        case 'u': m = "\xC5\xAB"; break;
        default: break;
        }
        if (m) {
            s.replace(i, 1, m);
            return true;
        }
    }
    return false;
}

std::string PadTo(std::string s, size_t len, uint64_t seed)
{
    if (s.size() > len) {
        size_t cut = len;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
            --cut;
        s.resize(cut);
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    while (s.size() < len) {
        const size_t room = len - s.size();
        if (room == 1 || s.empty()) {
            s += LetterWord(room, seed);
            if (s.size() > room) // extending a word: keep it lower case
                s[s.size() - room] = char(std::tolower(static_cast<unsigned char>(s[s.size() - room])));
            break;
        }
        const size_t word = room - 1 <= 10 ? room - 1 : 8;
        s += ' ';
        s += LetterWord(word, seed++);
    }
    return s;
}

} // namespace qrl
