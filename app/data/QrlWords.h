// Deterministic building blocks of the directory: hashing, a pseudo-random
// permutation of row numbers, the names of people, and helpers that build a
// text of an exact byte length from real words. Nothing here depends on the
// platform's random generators, so every build makes the same rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    // The i whose image is y.
    uint32_t Inverse(uint32_t y) const;

private:
    uint32_t encrypt(uint32_t x) const;
    uint32_t decrypt(uint32_t x) const;

    uint32_t m_n = 1;
    uint64_t m_key = 0;
    unsigned m_half = 0;
    uint32_t m_mask = 0;
};

// Lower-case ASCII letters and digits of a text (a macron vowel becomes its
// plain vowel), for mail and web addresses.
std::string Slug(const std::string &s);

// Given names by the titles that go with them, family names, and the two
// given names that are written with macrons.
const std::vector<std::string> &MaleNames();
const std::vector<std::string> &FemaleNames();
const std::vector<std::string> &FamilyNames();
extern const char *const kMacronMaleName;   // Tamati with a macron
extern const char *const kMacronFemaleName; // Marama with a macron
extern const char *const kMaleTitles[2];
extern const char *const kFemaleTitles[4];

// One choice from each slot, concatenated, of exactly `length` bytes; the
// choices are tried from a position chosen by seed. Empty when none fits.
std::string FitChoices(const std::vector<std::vector<std::string>> &slots, size_t length,
                       uint64_t seed);
// prefix + "A, B and C" + suffix of exactly `length` bytes, taking two to
// four of items in their order. Empty when none fits.
std::string FitList(const std::string &prefix, const std::vector<std::string> &items,
                    const std::string &suffix, size_t length);
// Path words of a school web site joined by '/' to exactly `length` bytes.
std::string FitWebPath(size_t length, uint64_t seed);

// Every phrase the words above are drawn from.
std::vector<std::string> WordPhrases();

// UTF-8 texts of the non-ASCII characters the directory holds.
extern const char *const kOMacronCapital; // U+014C
extern const char *const kAMacron;        // U+0101
extern const char *const kEnDash;         // U+2013
extern const char *const kRightQuote;     // U+2019

} // namespace qrl
