// Deterministic building blocks of the invented directory: hashing, a
// pseudo-random permutation of row numbers, invented words and names, and
// helpers that bring a text to an exact byte length. Nothing here depends on
// the platform's random generators, so every build makes the same rows.
#pragma once

#include <cstdint>
#include <string>

namespace qrl {

uint64_t Mix(uint64_t x);
uint64_t Hash(uint64_t a, uint64_t b);
// A whole number in [lo, hi] chosen by a hash value.
int Between(uint64_t h, int lo, int hi);

// A bijection of [0, n) chosen by key: a small Feistel network with cycle
// walking. Ranking rows through one gives exact counts ("the first k ranks
// are empty") while spreading them over the table.
class Permutation
{
public:
    Permutation() = default;
    Permutation(uint32_t n, uint64_t key);
    uint32_t operator()(uint32_t i) const;

private:
    uint32_t encrypt(uint32_t x) const;

    uint32_t m_n = 1;
    uint64_t m_key = 0;
    unsigned m_half = 0;
    uint32_t m_mask = 0;
};

// An invented word, capitalised, different for every k: Maori-style
// syllables (at least minSyllables of them), or for some k an English-style
// compound, which always holds a letter the syllables never use.
std::string Word(uint64_t k, int minSyllables = 3);
// A Maori-style word only, different for every k, in lower case.
std::string SyllableWord(uint64_t k, int minSyllables = 3);
// A capitalised word of exactly n letters (n >= 1).
std::string LetterWord(size_t n, uint64_t seed);
// Lower-case ASCII letters and digits of a text, for mail and web addresses.
std::string Slug(const std::string &s);

// Puts a macron on the first lower-case a, o, u or i of s (UTF-8); returns
// false when s has none.
bool Macronize(std::string &s);

// s extended with words (or cut at a character boundary) to exactly len
// bytes, never ending in a space.
std::string PadTo(std::string s, size_t len, uint64_t seed);

// UTF-8 texts of the non-ASCII characters the directory holds.
extern const char *const kOMacronCapital; // U+014C
extern const char *const kAMacron;        // U+0101
extern const char *const kEnDash;         // U+2013
extern const char *const kRightQuote;     // U+2019

} // namespace qrl
