// The directory of schools that fills the table QRL.
//
// Row i of a table of n rows is a pure function of (i, n), so rows can be
// made one at a time for tables of any size. Every school stands at a real
// New Zealand town or suburb whose council, electorates, postcode, telephone
// area and position go with it; its name, type, roll and addresses agree.
// At the shipped size of 2562 rows the values have exactly the shapes of the
// real directory: the empty-value and distinct-value counts, the longest
// values, the rows that end in a space or hold non-ASCII characters (as
// UTF-8), the odd postcodes, deciles and coordinates. At other sizes each of
// those counts is scaled in proportion and places repeat as numbered
// campuses.
#pragma once

#include "QrlPlaces.h"
#include "QrlSchema.h"
#include "QrlWords.h"

#include <array>
#include <string>
#include <vector>

namespace qrl {

constexpr int kShippedRows = 2562;

// One row: text columns in text[], number columns in number[], both indexed
// by Column; the entries of the other type are unused.
struct Record
{
    std::array<std::string, kColumnCount> text;
    std::array<float, kColumnCount> number{};
};

class Generator
{
public:
    explicit Generator(int rows = kShippedRows);

    int Rows() const { return m_rows; }
    void Fill(int row, Record &out) const;

    // A count of the shipped directory, scaled to this table's size.
    int Scaled(int shippedCount) const;

    // Every phrase the rows are built from (places, names, categories,
    // address and web words), for checking that no value holds anything else.
    static std::vector<std::string> Phrases();

private:
    enum Salt {
        sNumber, sGeo, sTelephone, sFax, sEmail, sPrincipal, sWebsite, sStreet, sPostal1,
        sPostal2, sAreaEmpty, sOfficeEmpty, sWardEmpty, sDecile, sRoll, sSaltCount
    };

    // A run of rows that share a category of place and a kind of community
    // of learning; its rows spread over its units, each unit at one site.
    struct Segment
    {
        int rows = 0;
        int units = 0;
        int offset = 0; // of its first row in the geography ranking
        int community = 0; // 0 none, 1 a Maori name, 2 an English name, 3 one ending in a space
        std::vector<int> sites;
        std::vector<int> start; // each site's first unit, then the unit count
    };

    // Where a row stands.
    struct Place
    {
        int segment = 0;
        int unit = 0;    // within the segment
        int copy = 0;    // 0 for the unit's first school, 1 for its second
        int site = 0;    // index into Sites()
        int variant = 0; // the site's n-th unit
        int siteUnits = 1;
    };

    uint32_t rank(Salt s, int row) const { return m_perm[s](uint32_t(row)); }
    uint64_t hash(Salt s, int row, int extra = 0) const;
    // rank(s, row), except that the rows the longest values need never fall
    // below `threshold` (they trade ranks with the last rows).
    int keptRank(Salt s, int row, int threshold) const;

    void buildSegments();
    Place place(int row) const;
    int rowAt(int segment, int unit, int copy) const;
    std::string label(const Place &p) const;
    std::string unitName(const Place &p) const;
    int pattern(const Place &p) const;

    std::string schoolName(const Place &p, int kind, const std::string &street, std::string &slug) const;
    std::string principal(int row) const;
    std::string personName(uint64_t k, bool macron = false) const;
    std::string community(const Place &p, std::string &id) const;
    void geography(int row, const Place &p, Record &out) const;
    void contact(int row, const Place &p, const std::string &slug, Record &out) const;
    std::string street(int row) const;
    void addresses(int row, const Place &p, const std::string &streetLine, Record &out) const;
    void numbers(int row, const Place &p, int kind, Record &out) const;

    int m_rows;
    std::array<Permutation, sSaltCount> m_perm;
    Permutation m_schoolNumbers;
    Permutation m_people;
    int m_censusUnits;
    std::vector<Segment> m_segments;
    int m_longRow = -1;    // the school with the longest name, mail and web addresses
    int m_harbourRow = -1; // the school whose second postal line is longest
};

} // namespace qrl
